-- Output tax invoices go to the tax office's core system as an XML file
-- (docs/taxinvoice.md). What the file needs beside the sale:
--
-- The customer's tax identity. JENISID names the document ('NPWP', 'NIK',
-- 'PASPOR', 'LAIN'; empty: none yet), NOID its number (a 16-digit NPWP or
-- NIK, a passport or other document number), NITKU the 22-digit place of
-- business, KODETRX the transaction code its sales take. NPWP keeps the
-- text it held; 0014_coretax_npwp reads the identity from it.
alter table dbCustomer add column JENISID CITEXT(10) not null default '';
alter table dbCustomer add column NOID CITEXT(40) not null default '';
alter table dbCustomer add column NITKU CITEXT(22) not null default '';
alter table dbCustomer add column EMAIL CITEXT(100) not null default '';
alter table dbCustomer add column KODENEGARA CITEXT(3) not null default 'IDN';
alter table dbCustomer add column KODETRX CITEXT(2) not null default '04';

-- The goods and services code of every kind of goods ('000000': none
-- chosen) and whether it is goods ('A') or a service ('B').
alter table dbBarang add column KODEPAJAK CITEXT(6) not null default '000000';
alter table dbBarang add column OPTPAJAK CITEXT(1) not null default 'A';
alter table dbBarangRakit1 add column KODEPAJAK CITEXT(6) not null default '000000';
alter table dbBarangRakit1 add column OPTPAJAK CITEXT(1) not null default 'A';
alter table dbBarangRakit2 add column KODEPAJAK CITEXT(6) not null default '000000';
alter table dbBarangRakit2 add column OPTPAJAK CITEXT(1) not null default 'A';
alter table dbBarangJadi add column KODEPAJAK CITEXT(6) not null default '000000';
alter table dbBarangJadi add column OPTPAJAK CITEXT(1) not null default 'A';
update dbBarang set OPTPAJAK = 'B' where JASA = 1;

-- The tax office's unit of measure for each unit name the goods use.
create table dbSatuanPajak (
    SATUAN     CITEXT(50) not null,
    KODESATUAN CITEXT(7) not null,
    primary key (SATUAN)
);
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('PCS', 'UM.0021');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('BH', 'UM.0021');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('UNIT', 'UM.0018');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('SET', 'UM.0019');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('LSN', 'UM.0017');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('DUS', 'UM.0022');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('BOX', 'UM.0022');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('KG', 'UM.0003');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('GR', 'UM.0004');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('LTR', 'UM.0007');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('M', 'UM.0013');
insert into dbSatuanPajak(SATUAN, KODESATUAN) values ('LBR', 'UM.0020');

-- The number the tax office gave the sale's invoice after the upload.
alter table dbJual add column NOFAKTURPAJAK CITEXT(20) not null default '';
-- One number, one sale: the key decides when two workstations record the
-- same number at once.
create unique index ux_dbjual_nofakturpajak on dbJual (NOFAKTURPAJAK) where NOFAKTURPAJAK <> '';
