-- Room on every page for a second version of each row. Posting and the
-- recalculation update lines, consumption, stock rows and goods masters after
-- they are inserted, without changing an indexed column; when the new version
-- fits on the row's own page PostgreSQL writes no index entry for it (a HOT
-- update), and the keys here are citext, costly to insert. The recalculation
-- updates each row once in one transaction, so a page needs room for a copy
-- of all its rows: half of it. Only pages filled from now on keep the room;
-- rows already stored move into such pages as they are next updated, or all
-- at once with VACUUM FULL.
alter table dbBelidet set (fillfactor = 50);
alter table dbRBelidet set (fillfactor = 50);
alter table dbJualdet set (fillfactor = 50);
alter table dbRJualdet set (fillfactor = 50);
alter table dbPrdBarangjadiDet set (fillfactor = 50);
alter table dbPrdBarangRakit1Det set (fillfactor = 50);
alter table dbPrdBarangRakit2Det set (fillfactor = 50);
alter table dbKoreksidet set (fillfactor = 50);
alter table dbKoreksiBarangJadidet set (fillfactor = 50);
alter table dbKoreksiBarangRakit1det set (fillfactor = 50);
alter table dbKoreksiBarangRakit2det set (fillfactor = 50);
alter table dbPrdPakai set (fillfactor = 50);
alter table dbStock set (fillfactor = 50);
alter table dbStockbarangjadi set (fillfactor = 50);
alter table dbStockbarangRakit1 set (fillfactor = 50);
alter table dbStockBarangRakit2 set (fillfactor = 50);
alter table dbBarang set (fillfactor = 50);
alter table dbBarangJadi set (fillfactor = 50);
alter table dbBarangRakit1 set (fillfactor = 50);
alter table dbBarangRakit2 set (fillfactor = 50);
