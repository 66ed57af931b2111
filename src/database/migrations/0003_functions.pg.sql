-- The date helpers and the tax invoice number, so one statement text runs on both backends.
create or replace function month(timestamp) returns integer language sql immutable
as $$ select extract(month from $1)::integer $$;
create or replace function month(timestamptz) returns integer language sql immutable
as $$ select extract(month from $1)::integer $$;
create or replace function year(timestamp) returns integer language sql immutable
as $$ select extract(year from $1)::integer $$;
create or replace function year(timestamptz) returns integer language sql immutable
as $$ select extract(year from $1)::integer $$;
create or replace function add_days(timestamp, integer) returns timestamp language sql immutable
as $$ select $1 + make_interval(days => $2) $$;
create or replace function setnoppn(text, text, integer) returns text language sql immutable
as $$ select case when $3 is null or $3 < 1 then ''
                  else trim(coalesce($1, '')) || lpad($3::text, greatest(length(trim(coalesce($2, ''))), length($3::text)), '0') end $$;
