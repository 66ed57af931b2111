-- Who holds a reserved document number, so that a reservation left by a
-- program that ended without releasing it can be taken over: on PostgreSQL
-- the server process of the holding connection (HolderHost stays empty), on
-- SQLite the host name and process id of the holding program.
alter table dbNOMORPK add column HolderHost CITEXT(255);
alter table dbNOMORPK add column HolderPid integer;
