-- A barcode names one item of one goods kind in one of its units, so a scan
-- knows what to add and in which unit. The key keeps a code unique in the
-- firm whichever kind holds it, also when two workstations save at once.
-- Case matters: scanners type the code exactly as it is printed.
create table dbBarcode (
    Barcode  varchar(48) not null,
    JenisBrg CITEXT(20) not null,
    KodeBrg  CITEXT(20) not null,
    Satuan   CITEXT(50) not null,
    primary key (Barcode)
);

create index dbBarcode_item on dbBarcode (JenisBrg, KodeBrg);
