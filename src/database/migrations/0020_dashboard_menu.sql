-- The administrator's "Dashboard" entry (access code 48) at the end of
-- "Informasi", as a new firm's menu has it. Other users get it through the
-- rights window. A database without SA yet (a new firm) takes the whole menu
-- from its seed.
insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess)
select UserID, 1, '0506', 'Dashboard', 48, 1 from dbFlPass
where UserID = 'SA'
  and not exists (select 1 from dbFlMenu where UserID = 'SA' and Access = 48);

-- The dashboard's sales of 12 months read each sale's lines for their
-- amount and cost: from this index alone, without the table's rows.
create index ix_dbjualdet_dashboard on dbJualdet (NOBUKTI, QNT, HARGA, DISCRP, STOKNILAI);
