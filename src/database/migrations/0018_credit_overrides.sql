-- A sales order that takes a customer over the credit limit is saved only by
-- a user who may exceed it and said so; each such save is kept here: who,
-- when, the customer, the order and its line, the limit and by how much the
-- customer went over it.
create table dbPlafondLewat (
    ID       integer not null,
    Waktu    DATETIME not null,
    UserID   CITEXT(20) not null,
    KodeCust CITEXT(20) not null,
    NoBukti  CITEXT(20) not null,
    Urut     integer not null default 0,
    Plafond  decimal(18,2) not null default 0,
    Lebih    decimal(18,2) not null default 0,
    primary key (ID)
);

create index dbPlafondLewat_waktu on dbPlafondLewat (Waktu);

-- Whether the customer's other open sales orders count toward the limit
-- when an order is saved (1) or only the receivables and the order itself
-- (0). Firm-wide; on unless the firm turns it off.
alter table dbkoneksi add column PlafondHitungSO BIT not null default 1;

-- The right "Boleh Melebihi Plafond Kredit" (access 46) at the end of
-- Transaksi, and the report "Laporan Melebihi Plafond" (access 47) under
-- Laporan, as a new firm's menu has them; SA gets both. A database without
-- SA yet (a new firm) takes the whole menu from its seed.
insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess)
select UserID, 1, '0311', 'Boleh Melebihi Plafond Kredit', 46, 1 from dbFlPass
where UserID = 'SA'
  and not exists (select 1 from dbFlMenu where UserID = 'SA' and L1 = '0311');
insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess)
select UserID, 1, '0412', 'Laporan Melebihi Plafond', 47, 1 from dbFlPass
where UserID = 'SA'
  and not exists (select 1 from dbFlMenu where UserID = 'SA' and L1 = '0412');
