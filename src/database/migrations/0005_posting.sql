-- What a document line posted to stock, so that correcting or deleting the
-- line takes back exactly that, whatever happened to its header since: the
-- quantity in unit-1 pieces, its money value, and the stock row it went to.
alter table dbBelidet add column STOKQNT decimal(18,2) not null default 0;
alter table dbBelidet add column STOKNILAI decimal(18,2) not null default 0;
alter table dbBelidet add column STOKGDG CITEXT(3);
alter table dbBelidet add column STOKBULAN smallint not null default 0;
alter table dbBelidet add column STOKTAHUN integer not null default 0;

alter table dbRBelidet add column STOKQNT decimal(18,2) not null default 0;
alter table dbRBelidet add column STOKNILAI decimal(18,2) not null default 0;
alter table dbRBelidet add column STOKGDG CITEXT(3);
alter table dbRBelidet add column STOKBULAN smallint not null default 0;
alter table dbRBelidet add column STOKTAHUN integer not null default 0;
