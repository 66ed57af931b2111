-- year() and month() are pure: marked parallel safe, a statement that calls
-- them may still be read by parallel workers (the dashboard's 12 months of
-- sales read every line of a year).
alter function month(timestamp) parallel safe;
alter function month(timestamptz) parallel safe;
alter function year(timestamp) parallel safe;
alter function year(timestamptz) parallel safe;
