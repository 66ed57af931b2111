-- Whether a stock row is as the last recalculation left it (1) or something
-- was posted into it since (0). Every posting statement sets it to 0 in the
-- same statement; the recalculation replays only the items with a row at 0
-- and sets their rows to 1. Rows stored before this column start at 0, so
-- the first recalculation after it does every item. Not indexed: posting
-- flips it, and on PostgreSQL an update of an indexed column is never HOT.
alter table dbStock add column HITUNG smallint not null default 0;
alter table dbStockbarangjadi add column HITUNG smallint not null default 0;
alter table dbStockbarangRakit1 add column HITUNG smallint not null default 0;
alter table dbStockBarangRakit2 add column HITUNG smallint not null default 0;
