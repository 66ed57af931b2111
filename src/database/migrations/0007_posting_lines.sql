-- Every goods-moving line keeps what it posted, as purchase lines do, so a
-- correction or deletion takes back exactly that: the pieces (unit-1), their
-- value and the stock row (warehouse, month, year).
alter table dbJualdet add column STOKQNT decimal(18,2) not null default 0;
alter table dbJualdet add column STOKNILAI decimal(18,2) not null default 0;
alter table dbJualdet add column STOKGDG CITEXT(3);
alter table dbJualdet add column STOKBULAN smallint not null default 0;
alter table dbJualdet add column STOKTAHUN integer not null default 0;

alter table dbRJualdet add column STOKQNT decimal(18,2) not null default 0;
alter table dbRJualdet add column STOKNILAI decimal(18,2) not null default 0;
alter table dbRJualdet add column STOKGDG CITEXT(3);
alter table dbRJualdet add column STOKBULAN smallint not null default 0;
alter table dbRJualdet add column STOKTAHUN integer not null default 0;

alter table dbPrdBarangjadiDet add column STOKQNT decimal(18,2) not null default 0;
alter table dbPrdBarangjadiDet add column STOKNILAI decimal(18,2) not null default 0;
alter table dbPrdBarangjadiDet add column STOKGDG CITEXT(3);
alter table dbPrdBarangjadiDet add column STOKBULAN smallint not null default 0;
alter table dbPrdBarangjadiDet add column STOKTAHUN integer not null default 0;

alter table dbPrdBarangRakit1Det add column STOKQNT decimal(18,2) not null default 0;
alter table dbPrdBarangRakit1Det add column STOKNILAI decimal(18,2) not null default 0;
alter table dbPrdBarangRakit1Det add column STOKGDG CITEXT(3);
alter table dbPrdBarangRakit1Det add column STOKBULAN smallint not null default 0;
alter table dbPrdBarangRakit1Det add column STOKTAHUN integer not null default 0;

alter table dbPrdBarangRakit2Det add column STOKQNT decimal(18,2) not null default 0;
alter table dbPrdBarangRakit2Det add column STOKNILAI decimal(18,2) not null default 0;
alter table dbPrdBarangRakit2Det add column STOKGDG CITEXT(3);
alter table dbPrdBarangRakit2Det add column STOKBULAN smallint not null default 0;
alter table dbPrdBarangRakit2Det add column STOKTAHUN integer not null default 0;

-- A correction line moves stock in and out on the same row.
alter table dbKoreksidet add column STOKQNTIN decimal(18,2) not null default 0;
alter table dbKoreksidet add column STOKNILAIIN decimal(18,2) not null default 0;
alter table dbKoreksidet add column STOKQNTOUT decimal(18,2) not null default 0;
alter table dbKoreksidet add column STOKNILAIOUT decimal(18,2) not null default 0;
alter table dbKoreksidet add column STOKGDG CITEXT(3);
alter table dbKoreksidet add column STOKBULAN smallint not null default 0;
alter table dbKoreksidet add column STOKTAHUN integer not null default 0;

alter table dbKoreksiBarangJadidet add column STOKQNTIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangJadidet add column STOKNILAIIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangJadidet add column STOKQNTOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangJadidet add column STOKNILAIOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangJadidet add column STOKGDG CITEXT(3);
alter table dbKoreksiBarangJadidet add column STOKBULAN smallint not null default 0;
alter table dbKoreksiBarangJadidet add column STOKTAHUN integer not null default 0;

alter table dbKoreksiBarangRakit1det add column STOKQNTIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit1det add column STOKNILAIIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit1det add column STOKQNTOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit1det add column STOKNILAIOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit1det add column STOKGDG CITEXT(3);
alter table dbKoreksiBarangRakit1det add column STOKBULAN smallint not null default 0;
alter table dbKoreksiBarangRakit1det add column STOKTAHUN integer not null default 0;

alter table dbKoreksiBarangRakit2det add column STOKQNTIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit2det add column STOKNILAIIN decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit2det add column STOKQNTOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit2det add column STOKNILAIOUT decimal(18,2) not null default 0;
alter table dbKoreksiBarangRakit2det add column STOKGDG CITEXT(3);
alter table dbKoreksiBarangRakit2det add column STOKBULAN smallint not null default 0;
alter table dbKoreksiBarangRakit2det add column STOKTAHUN integer not null default 0;

-- What each production line consumed, component by component, as it was
-- posted: deleting or correcting the line takes back exactly this, whatever
-- the bill of materials says by then. JENISPRD is the produced goods kind
-- (which production table the line is in), JENISBRG the component's kind.
create table dbPrdPakai (
    JENISPRD  CITEXT(50) not null,
    NOBUKTI   CITEXT(20) not null,
    URUT      integer not null,
    JENISBRG  CITEXT(50) not null,
    KODEBRG   CITEXT(20) not null,
    QNT       decimal(18,2) not null default 0,
    NILAI     decimal(18,2) not null default 0,
    STOKGDG   CITEXT(3),
    STOKBULAN smallint not null default 0,
    STOKTAHUN integer not null default 0,
    primary key (JENISPRD, NOBUKTI, URUT, JENISBRG, KODEBRG)
);
