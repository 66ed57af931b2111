-- A payment is spread over open credit sales; each share is kept so that
-- cancelling the payment takes back exactly what it paid on each sale.
alter table dbjatuhtempodet add column IDBayar integer;
create unique index ix_dbjatuhtempodet_idbayar on dbjatuhtempodet (IDBayar);

create table dbjatuhtempobagian (
    IDBayar  integer not null,
    NOBUKTI  CITEXT(20) not null,
    Jumlah   decimal(18,2) not null default 0,
    primary key (IDBayar, NOBUKTI)
);
