-- A stored NPWP of 15 digits (dots, dashes and blanks aside) becomes 16 by a
-- leading 0; one of 16 stays. The customer's old text stays in NPWP.
update dbCustomer
set NOID = right('0' || replace(replace(replace(NPWP, '.', ''), '-', ''), ' ', ''), 16)
where replace(replace(replace(NPWP, '.', ''), '-', ''), ' ', '') ~ '^[0-9]{15,16}$';
update dbCustomer set JENISID = 'NPWP', NITKU = NOID || '000000' where NOID <> '';

-- The firm's own NPWP and the NITKU of its head office, from the tax
-- invoice settings. Only digits, whoever writes them.
alter table dbkoneksi add column NPWP CITEXT(16) not null default '';
alter table dbkoneksi add column NITKU CITEXT(22) not null default '';
alter table dbkoneksi add constraint ck_dbkoneksi_npwp
    check (NPWP = '' or NPWP ~ '^[0-9]{16}$');
alter table dbkoneksi add constraint ck_dbkoneksi_nitku
    check (NITKU = '' or (NITKU ~ '^[0-9]{22}$' and left(NITKU, 16) = NPWP));
update dbkoneksi
set NPWP = coalesce((select right('0' || replace(replace(replace(npwp, '.', ''), '-', ''), ' ', ''), 16)
                     from dbparameterPPN
                     where replace(replace(replace(npwp, '.', ''), '-', ''), ' ', '') ~ '^[0-9]{15,16}$'
                     limit 1), '');
update dbkoneksi set NITKU = NPWP || '000000' where NPWP <> '';
