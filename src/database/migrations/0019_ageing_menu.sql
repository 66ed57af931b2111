-- The administrator's "Laporan Umur Piutang" entry (access code 44) under
-- Laporan, after "Laporan Saldo Piutang Customer", as a new firm's menu has
-- it; nothing follows it under Laporan, so no row moves. A database without
-- SA yet (a new firm) takes the whole menu from its seed.
insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess)
select UserID, 1, '0411', 'Laporan Umur Piutang', 44, 1 from dbFlPass
where UserID = 'SA'
  and not exists (select 1 from dbFlMenu where UserID = 'SA' and L1 = '0411');
