-- A delivery-note number names one sale. Sales that share one already (from
-- before the number was held while a sale was open) keep it on the first by
-- document number; each later one gets "/" and the running part of its own
-- document number appended, so both stay findable and the key can hold. The
-- first by number is found again for each sale: through an index while it
-- runs, not by reading every sale for every sale.
create index ix_dbjual_nosjln_shared on dbJual (NOSJLN);
update dbJual set NOSJLN = NOSJLN || '/' || substr(NOBUKTI, 1, 7)
where NOSJLN <> ''
  and exists (select 1 from dbJual b where b.NOSJLN = dbJual.NOSJLN and b.NOBUKTI < dbJual.NOBUKTI);
drop index ix_dbjual_nosjln_shared;
create unique index ux_dbjual_nosjln on dbJual (NOSJLN) where NOSJLN <> '';
