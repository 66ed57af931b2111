-- A stored NPWP of 15 digits (dots, dashes and blanks aside) becomes 16 by a
-- leading 0; one of 16 stays. The customer's old text stays in NPWP.
update dbCustomer
set NOID = substr('0' || replace(replace(replace(NPWP, '.', ''), '-', ''), ' ', ''), -16)
where length(replace(replace(replace(NPWP, '.', ''), '-', ''), ' ', '')) in (15, 16)
  and replace(replace(replace(NPWP, '.', ''), '-', ''), ' ', '') not glob '*[^0-9]*';
update dbCustomer set JENISID = 'NPWP', NITKU = NOID || '000000' where NOID <> '';

-- The firm's own NPWP and the NITKU of its head office, from the tax
-- invoice settings. Only digits, whoever writes them.
alter table dbkoneksi add column NPWP CITEXT(16) not null default ''
    check (NPWP = '' or (length(NPWP) = 16 and NPWP not glob '*[^0-9]*'));
alter table dbkoneksi add column NITKU CITEXT(22) not null default ''
    check (NITKU = '' or (length(NITKU) = 22 and NITKU not glob '*[^0-9]*'
                          and substr(NITKU, 1, 16) = NPWP));
update dbkoneksi
set NPWP = coalesce((select substr('0' || replace(replace(replace(npwp, '.', ''), '-', ''), ' ', ''), -16)
                     from dbparameterPPN
                     where length(replace(replace(replace(npwp, '.', ''), '-', ''), ' ', '')) in (15, 16)
                       and replace(replace(replace(npwp, '.', ''), '-', ''), ' ', '') not glob '*[^0-9]*'
                     limit 1), '');
update dbkoneksi set NITKU = NPWP || '000000' where NPWP <> '';
