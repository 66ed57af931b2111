-- The administrator's "Backup Data" entry (access code 7) under File, after
-- "Setup Perusahaan", as a new firm's menu has it: the three rows below it
-- move one key on for every user who has them, and SA gets the entry. A
-- database without SA yet (a new firm) takes the whole menu from its seed.
update dbFlMenu set L1 = '0108' where L1 = '0107' and Caption = 'Keluar';
update dbFlMenu set L1 = '0107' where L1 = '0106' and Caption = 'Login Ulang';
update dbFlMenu set L1 = '0106' where L1 = '0105' and Caption = '-';
insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess)
select UserID, 1, '0105', 'Backup Data', 7, 1 from dbFlPass
where UserID = 'SA'
  and not exists (select 1 from dbFlMenu where UserID = 'SA' and L1 = '0105');
