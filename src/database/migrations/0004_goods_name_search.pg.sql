-- Goods are searched by typed text anywhere in their name. Plain ASCII text is
-- compared as text under the C collation (`ilike`); a trigram index on that
-- expression finds the rows once the text has three characters, so neither the
-- list's count nor its first page reads the whole table.
create extension if not exists pg_trgm;
create index ix_dbbarang_namabrg_trgm on dbBarang using gin ((cast(NAMABRG as text) collate "C") gin_trgm_ops);
