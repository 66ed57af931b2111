-- Two typed characters make no trigram, so a search of two found its rows by
-- reading the whole goods table. The names are also indexed by the pairs of
-- characters they hold, ASCII letters in lower case, which such a search looks
-- up first (the `ilike` beside it still decides).
create function stok_letter_pairs(t text) returns text[] language sql immutable strict parallel safe as
$$ select coalesce(array_agg(distinct substr(t, i, 2)), '{}') from generate_series(1, length(t) - 1) as i $$;
create index ix_dbbarang_namabrg_pairs on dbBarang using gin (stok_letter_pairs(lower(cast(NAMABRG as text) collate "C")));
