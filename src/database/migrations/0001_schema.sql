-- Reference tables. The lookup by code hands back the first two columns,
-- so every master keeps its code first and its name second.
create table dbGudang (
    KodeGdg CITEXT(3) not null,
    NamaGdg CITEXT(50),
    primary key (KodeGdg)
);

create table dbValas (
    KodeVls CITEXT(3) not null,
    NamaVls CITEXT(50),
    Kurs    decimal(18,2) not null default 1,
    primary key (KodeVls)
);

create table dbGroup (
    KODEGRP CITEXT(20) not null,
    NAMAGRP CITEXT(100),
    primary key (KODEGRP)
);

create table dbSubGroup (
    KODESUBGRP CITEXT(20) not null,
    NAMASUBGRP CITEXT(100),
    primary key (KODESUBGRP)
);

-- Partners. The controller keeps the same values as the supplier, since its
-- procedure receives them.
create table dbCustomer (
    KodeCust   CITEXT(20) not null,
    NamaCust   CITEXT(255),
    Alamat     CITEXT(255),
    Kota       CITEXT(100),
    Telpon     CITEXT(100),
    Fax        CITEXT(100),
    Person     CITEXT(25),
    Rekening   CITEXT(30),
    Negara     CITEXT(15),
    NPWP       CITEXT(40),
    Status     CITEXT(3),
    Plafon     decimal(18,2) not null default 0,
    Kepada     CITEXT(50),
    Att        CITEXT(50),
    CC         CITEXT(50),
    Toleransi  decimal(18,2) not null default 0,
    JatuhTempo integer not null default 0,
    Plafond    decimal(18,2) not null default 0,
    primary key (KodeCust)
);

create table dbSupplier (
    KodeSupp  CITEXT(20) not null,
    NamaSupp  CITEXT(255),
    Alamat    CITEXT(255),
    Kota      CITEXT(100),
    Telpon    CITEXT(100),
    Fax       CITEXT(100),
    Person    CITEXT(25),
    Rekening  CITEXT(30),
    Negara    CITEXT(15),
    NPWP      CITEXT(20),
    Status    CITEXT(3),
    Plafon    decimal(18,2) not null default 0,
    Kepada    CITEXT(50),
    Att       CITEXT(50),
    CC        CITEXT(50),
    Toleransi decimal(18,2) not null default 0,
    primary key (KodeSupp)
);

create table dbController (
    KodeController CITEXT(20) not null,
    NamaController CITEXT(255),
    Alamat         CITEXT(255),
    Kota           CITEXT(100),
    Telpon         CITEXT(100),
    Fax            CITEXT(100),
    Person         CITEXT(25),
    Rekening       CITEXT(30),
    Negara         CITEXT(15),
    NPWP           CITEXT(20),
    Status         CITEXT(3),
    Plafon         decimal(18,2) not null default 0,
    Kepada         CITEXT(50),
    Att            CITEXT(50),
    CC             CITEXT(50),
    Toleransi      decimal(18,2) not null default 0,
    primary key (KodeController)
);

-- Goods. AKTIF: 0 active, 1 inactive. Units 2 and 3 hold ISI2/ISI3 pieces of unit 1.
create table dbBarang (
    KODEBRG    CITEXT(20) not null,
    NAMABRG    CITEXT(40),
    KODEGRP    CITEXT(20),
    KODESUBGRP CITEXT(20),
    SAT_1      CITEXT(5),
    SAT_2      CITEXT(5),
    SAT_3      CITEXT(5),
    ISI1       decimal(18,2) not null default 1,
    ISI2       decimal(18,2) not null default 0,
    ISI3       decimal(18,2) not null default 0,
    ISI        decimal(18,2) not null default 1,
    HRGBELI_1  decimal(18,2) not null default 0,
    HRGBELI_2  decimal(18,2) not null default 0,
    HRGBELI_3  decimal(18,2) not null default 0,
    HRGJUAL_1  decimal(18,2) not null default 0,
    HRGJUAL_2  decimal(18,2) not null default 0,
    HRGJUAL_3  decimal(18,2) not null default 0,
    HRGJLMIN_1 decimal(18,2) not null default 0,
    HRGJLMIN_2 decimal(18,2) not null default 0,
    QNTMIN     decimal(18,2) not null default 0,
    QNTMAX     decimal(18,2) not null default 0,
    DISKONTOKO decimal(18,0) not null default 0,
    PERKIRAAN  CITEXT(15),
    LOKASI     CITEXT(50),
    AKTIF      integer not null default 0,
    JASA       integer not null default 0,
    KATEGORI   integer not null default 0,
    BELI1      decimal(18,2) not null default 0,
    BELI2      decimal(18,2) not null default 0,
    QNTAWL     decimal(18,2) not null default 0,
    RPAWL      decimal(18,2) not null default 0,
    HRGAVG     decimal(18,2) not null default 0,
    TGLAVG     DATETIME,
    BULANAVG   smallint not null default 0,
    TAHUNAVG   smallint not null default 0,
    CEK        smallint not null default 0,
    TGLINPUT   DATETIME,
    TGLBELI    DATETIME,
    PEMAKAI    CITEXT(20),
    FLAGKRM    CITEXT(1),
    primary key (KODEBRG)
);

-- Composite goods share one layout, so the average price block exists on all three.
create table dbBarangJadi (
    KodeBrgJadi CITEXT(20) not null,
    NamaBrgJadi CITEXT(100),
    HRGBELI_1   decimal(18,2) not null default 0,
    HRGJUAL_1   decimal(18,2) not null default 0,
    SAT1        CITEXT(50),
    Aktif       integer not null default 0,
    TglInput    DATETIME,
    IDUser      CITEXT(50),
    CEK         smallint not null default 0,
    HRGAVG      decimal(18,2) not null default 0,
    TGLAVG      DATETIME,
    BULANAVG    integer not null default 0,
    TAHUNAVG    integer not null default 0,
    primary key (KodeBrgJadi)
);

create table dbBarangRakit1 (
    KodeBrgRakit1 CITEXT(20) not null,
    NamaBrgRakit1 CITEXT(100),
    HRGBELI_1     decimal(18,2) not null default 0,
    HRGJUAL_1     decimal(18,2) not null default 0,
    SAT1          CITEXT(50),
    Aktif         integer not null default 0,
    TglInput      DATETIME,
    IDUser        CITEXT(50),
    CEK           smallint not null default 0,
    HRGAVG        decimal(18,2) not null default 0,
    TGLAVG        DATETIME,
    BULANAVG      integer not null default 0,
    TAHUNAVG      integer not null default 0,
    primary key (KodeBrgRakit1)
);

create table dbBarangRakit2 (
    KodeBrgRakit2 CITEXT(20) not null,
    NamaBrgRakit2 CITEXT(100),
    HRGBELI_1     decimal(18,2) not null default 0,
    HRGJUAL_1     decimal(18,2) not null default 0,
    SAT1          CITEXT(50),
    Aktif         integer not null default 0,
    TglInput      DATETIME,
    IDUser        CITEXT(50),
    CEK           smallint not null default 0,
    HRGAVG        decimal(18,2) not null default 0,
    TGLAVG        DATETIME,
    BULANAVG      integer not null default 0,
    TAHUNAVG      integer not null default 0,
    primary key (KodeBrgRakit2)
);

-- Bills of materials: a component appears once per composite item.
create table dbBarangJadidet (
    KodeBrgJadi CITEXT(20) not null,
    KodeBrg     CITEXT(20) not null,
    TipeKodeBrg CITEXT(20),
    Qnt         decimal(18,2) not null default 0,
    HRGBELI_1   decimal(18,2) not null default 0,
    HRGJUAL_1   decimal(18,2) not null default 0,
    isSave      CITEXT(1) not null default 'N',
    TglInput    DATETIME,
    IDUser      CITEXT(100),
    primary key (KodeBrgJadi, KodeBrg)
);

create table dbBarangRakit1det (
    KodeBrgRakit1 CITEXT(20) not null,
    KodeBrg       CITEXT(20) not null,
    TipeKodeBrg   CITEXT(20),
    Qnt           decimal(18,2) not null default 0,
    HRGBELI_1     decimal(18,2) not null default 0,
    HRGJUAL_1     decimal(18,2) not null default 0,
    isSave        CITEXT(1) not null default 'N',
    TglInput      DATETIME,
    IDUser        CITEXT(100),
    primary key (KodeBrgRakit1, KodeBrg)
);

create table dbBarangRakit2det (
    KodeBrgRakit2 CITEXT(20) not null,
    KodeBrg       CITEXT(20) not null,
    TipeKodeBrg   CITEXT(20),
    Qnt           decimal(18,2) not null default 0,
    HRGBELI_1     decimal(18,2) not null default 0,
    HRGJUAL_1     decimal(18,2) not null default 0,
    isSave        CITEXT(1) not null default 'N',
    TglInput      DATETIME,
    IDUser        CITEXT(100),
    primary key (KodeBrgRakit2, KodeBrg)
);

-- Users. UID holds a password hash string, compared byte for byte, so it is
-- the one text column that is not case-insensitive.
create table dbFlPass (
    UserID  CITEXT(20) not null,
    UID     varchar(255),
    Mode    CITEXT(20),
    Tingkat integer not null default 0,
    primary key (UserID)
);

create table dbFlMenu (
    UserID    CITEXT(20) not null,
    L0        integer not null default 0,
    L1        CITEXT(10) not null,
    Caption   CITEXT(50),
    Access    smallint not null default 0,
    HasAccess BIT not null default 0,
    primary key (UserID, L1)
);

-- Working period per user and locked months: month as two-digit text, year as text.
create table dbPeriode (
    Pemakai CITEXT(20) not null,
    Bulan   CITEXT(2) not null,
    Tahun   CITEXT(4) not null,
    primary key (Pemakai)
);

create table dbLockPeriode (
    Bulan CITEXT(2) not null,
    Tahun CITEXT(4) not null,
    primary key (Bulan, Tahun)
);

-- Running numbers per kind, tax flag and month, and the numbers in use.
create table dbnomor (
    Tipe  CITEXT(10) not null,
    PPN   CITEXT(1) not null default '',
    Nomor CITEXT(20),
    Bulan integer not null,
    Tahun integer not null,
    primary key (Tipe, PPN, Bulan, Tahun)
);

create table dbNOMORPK (
    Tipe    CITEXT(10) not null,
    NoBukti CITEXT(20) not null,
    Pemakai CITEXT(20),
    primary key (Tipe, NoBukti)
);

-- Configuration: one row, created at set-up.
create table dbkoneksi (
    koneksi0 CITEXT(255),
    koneksi1 CITEXT(255),
    koneksi2 CITEXT(255),
    koneksi3 CITEXT(255),
    koneksi4 CITEXT(255),
    koneksi5 CITEXT(255)
);

-- Tax invoice parameters: one row.
create table dbparameterPPN (
    namaprsh            CITEXT(80),
    alamat              CITEXT(100),
    npwp                CITEXT(40),
    namapenandatangan   CITEXT(80),
    kotapenandatangan   CITEXT(60),
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20)
);

-- Trade documents. Every header of the family has the full header layout
-- and every line is keyed by (NOBUKTI, URUT). JENISBRG names the master
-- of the line's goods code: Barang Dasar, Barang Rakit or Barang Jadi.
create table dbBeli (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODESUPP            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbBelidet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRG     CITEXT(20) not null,
    JENISBRG    CITEXT(50),
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbRBeli (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODESUPP            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbRBelidet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRG     CITEXT(20) not null,
    JENISBRG    CITEXT(50) not null default 'Barang Dasar',
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(5),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbJual (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbJualdet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    JENISBRG    CITEXT(50),
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbRJual (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbRJualdet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    JENISBRG    CITEXT(50),
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbSO (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbSODet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    JENISBRG    CITEXT(50),
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

-- Production documents are shaped like the sales documents.
create table dbPrdBarangjadi (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbPrdBarangjadiDet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QNT         decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    DISCP       decimal(18,2) not null default 0,
    DISCRP      decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    ONGKOS      decimal(18,2) not null default 0,
    LAIN2       decimal(18,2) not null default 0,
    PERKIRAAN   CITEXT(20),
    HargaCustom CITEXT(1) not null default '',
    FLAGKRM     CITEXT(1),
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbPrdBarangRakit1 (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbPrdBarangRakit1Det (
    NOBUKTI       CITEXT(20) not null,
    URUT          integer not null,
    KODEBRGRAKIT1 CITEXT(20) not null,
    NOSAT         smallint not null default 1,
    SATUAN        CITEXT(50),
    ISI           decimal(18,2) not null default 1,
    QNT           decimal(18,2) not null default 0,
    HARGA         decimal(18,2) not null default 0,
    DISCP         decimal(18,2) not null default 0,
    DISCRP        decimal(18,2) not null default 0,
    HPP           decimal(18,2) not null default 0,
    ONGKOS        decimal(18,2) not null default 0,
    LAIN2         decimal(18,2) not null default 0,
    PERKIRAAN     CITEXT(20),
    HargaCustom   CITEXT(1) not null default '',
    FLAGKRM       CITEXT(1),
    TGLINPUT      DATETIME,
    PEMAKAI       CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbPrdBarangRakit2 (
    NOBUKTI             CITEXT(20) not null,
    TANGGAL             DATETIME,
    KETERANGAN          CITEXT(40),
    NoPBL               CITEXT(20),
    NOPNJ               CITEXT(20),
    NOSO                CITEXT(20) not null default '-',
    KODECUST            CITEXT(20),
    KodeController      CITEXT(20),
    KODEGDG             CITEXT(3),
    KODEVLS             CITEXT(3),
    KURS                decimal(18,2) not null default 1,
    PPN                 CITEXT(1) not null default '',
    TIPE                CITEXT(1) not null default 'T',
    HARI                smallint not null default 0,
    DISC                decimal(18,2) not null default 0,
    BRUTTO              decimal(18,2) not null default 0,
    DPP                 decimal(18,2) not null default 0,
    PPnRp               decimal(18,2) not null default 0,
    DISKON              decimal(18,2) not null default 0,
    BATAL               CITEXT(1) not null default '',
    TUTUP               integer not null default 0,
    MODEL               CITEXT(3),
    FLAGKRM             CITEXT(1),
    NOSJLN              CITEXT(20),
    TGLTERIMA           DATETIME,
    TGLFPJ              DATETIME,
    NOSERI              CITEXT(40),
    BULANFPJ            CITEXT(10),
    KODESLS             CITEXT(10),
    NoFaktur            CITEXT(20),
    noppn               integer not null default 0,
    nourutpajakdepan    CITEXT(30),
    nourutpajakbelakang CITEXT(20),
    pembayarank         decimal(18,2) not null default 0,
    TGLINPUT            DATETIME,
    PEMAKAI             CITEXT(20),
    primary key (NOBUKTI)
);

create table dbPrdBarangRakit2Det (
    NOBUKTI       CITEXT(20) not null,
    URUT          integer not null,
    KODEBRGRAKIT2 CITEXT(20) not null,
    NOSAT         smallint not null default 1,
    SATUAN        CITEXT(50),
    ISI           decimal(18,2) not null default 1,
    QNT           decimal(18,2) not null default 0,
    HARGA         decimal(18,2) not null default 0,
    DISCP         decimal(18,2) not null default 0,
    DISCRP        decimal(18,2) not null default 0,
    HPP           decimal(18,2) not null default 0,
    ONGKOS        decimal(18,2) not null default 0,
    LAIN2         decimal(18,2) not null default 0,
    PERKIRAAN     CITEXT(20),
    HargaCustom   CITEXT(1) not null default '',
    FLAGKRM       CITEXT(1),
    TGLINPUT      DATETIME,
    PEMAKAI       CITEXT(20),
    primary key (NOBUKTI, URUT)
);

-- Stock corrections: QntIn is posted as QNTADI, QntOut as QNTADO.
create table dbKoreksi (
    NOBUKTI    CITEXT(20) not null,
    TANGGAL    DATETIME,
    KODEGDG    CITEXT(3),
    Keterangan CITEXT(100),
    TUTUP      integer not null default 0,
    TGLINPUT   DATETIME,
    PEMAKAI    CITEXT(20),
    primary key (NOBUKTI)
);

create table dbKoreksidet (
    NOBUKTI  CITEXT(20) not null,
    URUT     integer not null,
    KODEBRG  CITEXT(20) not null,
    NOSAT    smallint not null default 1,
    SATUAN   CITEXT(5),
    ISI      decimal(18,2) not null default 1,
    QntIn    decimal(18,2) not null default 0,
    QntOut   decimal(18,2) not null default 0,
    HARGA    decimal(18,2) not null default 0,
    HPP      decimal(18,2) not null default 0,
    TGLINPUT DATETIME,
    PEMAKAI  CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbKoreksiBarangJadi (
    NOBUKTI    CITEXT(20) not null,
    TANGGAL    DATETIME,
    KODEGDG    CITEXT(3),
    Keterangan CITEXT(100),
    TUTUP      integer not null default 0,
    TGLINPUT   DATETIME,
    PEMAKAI    CITEXT(20),
    primary key (NOBUKTI)
);

create table dbKoreksiBarangJadidet (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    NOSAT       smallint not null default 1,
    SATUAN      CITEXT(50),
    ISI         decimal(18,2) not null default 1,
    QntIn       decimal(18,2) not null default 0,
    QntOut      decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    HPP         decimal(18,2) not null default 0,
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbKoreksiBarangRakit1 (
    NOBUKTI    CITEXT(20) not null,
    TANGGAL    DATETIME,
    KODEGDG    CITEXT(3),
    Keterangan CITEXT(100),
    TUTUP      integer not null default 0,
    TGLINPUT   DATETIME,
    PEMAKAI    CITEXT(20),
    primary key (NOBUKTI)
);

create table dbKoreksiBarangRakit1det (
    NOBUKTI       CITEXT(20) not null,
    URUT          integer not null,
    KODEBRGRAKIT1 CITEXT(20) not null,
    NOSAT         smallint not null default 1,
    SATUAN        CITEXT(50),
    ISI           decimal(18,2) not null default 1,
    QntIn         decimal(18,2) not null default 0,
    QntOut        decimal(18,2) not null default 0,
    HARGA         decimal(18,2) not null default 0,
    HPP           decimal(18,2) not null default 0,
    TGLINPUT      DATETIME,
    PEMAKAI       CITEXT(20),
    primary key (NOBUKTI, URUT)
);

create table dbKoreksiBarangRakit2 (
    NOBUKTI    CITEXT(20) not null,
    TANGGAL    DATETIME,
    KODEGDG    CITEXT(3),
    Keterangan CITEXT(100),
    TUTUP      integer not null default 0,
    TGLINPUT   DATETIME,
    PEMAKAI    CITEXT(20),
    primary key (NOBUKTI)
);

create table dbKoreksiBarangRakit2det (
    NOBUKTI       CITEXT(20) not null,
    URUT          integer not null,
    KODEBRGRAKIT2 CITEXT(20) not null,
    NOSAT         smallint not null default 1,
    SATUAN        CITEXT(50),
    ISI           decimal(18,2) not null default 1,
    QntIn         decimal(18,2) not null default 0,
    QntOut        decimal(18,2) not null default 0,
    HARGA         decimal(18,2) not null default 0,
    HPP           decimal(18,2) not null default 0,
    TGLINPUT      DATETIME,
    PEMAKAI       CITEXT(20),
    primary key (NOBUKTI, URUT)
);

-- Packing list of a sale: URUT is given by the procedure, unique per sale.
create table dbjualpackinglist (
    NOBUKTI     CITEXT(20) not null,
    URUT        integer not null,
    KODEBRGJADI CITEXT(20) not null,
    JENISBRG    CITEXT(50),
    PACK        CITEXT(50),
    QNT         decimal(18,2) not null default 0,
    ISI         decimal(18,2) not null default 0,
    TOTAL       decimal(18,2) not null default 0,
    HARGA       decimal(18,2) not null default 0,
    TGLINPUT    DATETIME,
    PEMAKAI     CITEXT(20),
    primary key (NOBUKTI, URUT)
);

-- Payments received on credit sales, newest by tanggalstamp.
create table dbjatuhtempodet (
    kodecust     CITEXT(20) not null,
    tanggal      DATETIME,
    pembayaranK  decimal(18,2) not null default 0,
    tanggalstamp DATETIME,
    Carabayar    CITEXT(20),
    Ketcarabayar CITEXT(100),
    Keterangan   CITEXT(100)
);

-- Monthly stock per item and warehouse, quantities in unit-1 pieces. Each
-- QNTxxx has a HRGxxx with the money value of the same movement. The opening
-- quantity of a year stands in its month-1 row. All four tables share one layout.
create table dbStock (
    KODEBRG  CITEXT(20) not null,
    KODEGDG  CITEXT(3) not null,
    BULAN    smallint not null,
    TAHUN    integer not null,
    QNTAWL   decimal(18,2) not null default 0,
    QNTPBL   decimal(18,2) not null default 0,
    QNTRPB   decimal(18,2) not null default 0,
    QNTPNJ   decimal(18,2) not null default 0,
    QNTRPJ   decimal(18,2) not null default 0,
    QNTUKI   decimal(18,2) not null default 0,
    QNTUKO   decimal(18,2) not null default 0,
    QNTTRI   decimal(18,2) not null default 0,
    QNTTRO   decimal(18,2) not null default 0,
    QNTADI   decimal(18,2) not null default 0,
    QNTADO   decimal(18,2) not null default 0,
    QNTBHN   decimal(18,2) not null default 0,
    QNTPRO   decimal(18,2) not null default 0,
    QNTBIAYA decimal(18,2) not null default 0,
    QNTNSC   decimal(18,2) not null default 0,
    QNTNB    decimal(18,2) not null default 0,
    QNTNJB   decimal(18,2) not null default 0,
    QNTLAIN  decimal(18,2) not null default 0,
    XQNTAWL  decimal(18,2) not null default 0,
    HRGAWL   decimal(18,2) not null default 0,
    HRGPBL   decimal(18,2) not null default 0,
    HRGRPB   decimal(18,2) not null default 0,
    HRGPNJ   decimal(18,2) not null default 0,
    HRGRPJ   decimal(18,2) not null default 0,
    HRGUKI   decimal(18,2) not null default 0,
    HRGUKO   decimal(18,2) not null default 0,
    HRGTRI   decimal(18,2) not null default 0,
    HRGTRO   decimal(18,2) not null default 0,
    HRGADI   decimal(18,2) not null default 0,
    HRGADO   decimal(18,2) not null default 0,
    HRGBHN   decimal(18,2) not null default 0,
    HRGPRO   decimal(18,2) not null default 0,
    HRGBIAYA decimal(18,2) not null default 0,
    HRGNSC   decimal(18,2) not null default 0,
    HRGNB    decimal(18,2) not null default 0,
    HRGNJB   decimal(18,2) not null default 0,
    HRGLAIN  decimal(18,2) not null default 0,
    XHRGAWL  decimal(18,2) not null default 0,
    HRGRATA  decimal(18,2) not null default 0,
    primary key (KODEBRG, KODEGDG, TAHUN, BULAN)
);

create table dbStockbarangjadi (
    KODEBRGJADI CITEXT(20) not null,
    KODEGDG     CITEXT(3) not null,
    BULAN       smallint not null,
    TAHUN       integer not null,
    QNTAWL      decimal(18,2) not null default 0,
    QNTPBL      decimal(18,2) not null default 0,
    QNTRPB      decimal(18,2) not null default 0,
    QNTPNJ      decimal(18,2) not null default 0,
    QNTRPJ      decimal(18,2) not null default 0,
    QNTUKI      decimal(18,2) not null default 0,
    QNTUKO      decimal(18,2) not null default 0,
    QNTTRI      decimal(18,2) not null default 0,
    QNTTRO      decimal(18,2) not null default 0,
    QNTADI      decimal(18,2) not null default 0,
    QNTADO      decimal(18,2) not null default 0,
    QNTBHN      decimal(18,2) not null default 0,
    QNTPRO      decimal(18,2) not null default 0,
    QNTBIAYA    decimal(18,2) not null default 0,
    QNTNSC      decimal(18,2) not null default 0,
    QNTNB       decimal(18,2) not null default 0,
    QNTNJB      decimal(18,2) not null default 0,
    QNTLAIN     decimal(18,2) not null default 0,
    XQNTAWL     decimal(18,2) not null default 0,
    HRGAWL      decimal(18,2) not null default 0,
    HRGPBL      decimal(18,2) not null default 0,
    HRGRPB      decimal(18,2) not null default 0,
    HRGPNJ      decimal(18,2) not null default 0,
    HRGRPJ      decimal(18,2) not null default 0,
    HRGUKI      decimal(18,2) not null default 0,
    HRGUKO      decimal(18,2) not null default 0,
    HRGTRI      decimal(18,2) not null default 0,
    HRGTRO      decimal(18,2) not null default 0,
    HRGADI      decimal(18,2) not null default 0,
    HRGADO      decimal(18,2) not null default 0,
    HRGBHN      decimal(18,2) not null default 0,
    HRGPRO      decimal(18,2) not null default 0,
    HRGBIAYA    decimal(18,2) not null default 0,
    HRGNSC      decimal(18,2) not null default 0,
    HRGNB       decimal(18,2) not null default 0,
    HRGNJB      decimal(18,2) not null default 0,
    HRGLAIN     decimal(18,2) not null default 0,
    XHRGAWL     decimal(18,2) not null default 0,
    HRGRATA     decimal(18,2) not null default 0,
    primary key (KODEBRGJADI, KODEGDG, TAHUN, BULAN)
);

create table dbStockbarangRakit1 (
    KODEBRGRAKIT1 CITEXT(20) not null,
    KODEGDG       CITEXT(3) not null,
    BULAN         smallint not null,
    TAHUN         integer not null,
    QNTAWL        decimal(18,2) not null default 0,
    QNTPBL        decimal(18,2) not null default 0,
    QNTRPB        decimal(18,2) not null default 0,
    QNTPNJ        decimal(18,2) not null default 0,
    QNTRPJ        decimal(18,2) not null default 0,
    QNTUKI        decimal(18,2) not null default 0,
    QNTUKO        decimal(18,2) not null default 0,
    QNTTRI        decimal(18,2) not null default 0,
    QNTTRO        decimal(18,2) not null default 0,
    QNTADI        decimal(18,2) not null default 0,
    QNTADO        decimal(18,2) not null default 0,
    QNTBHN        decimal(18,2) not null default 0,
    QNTPRO        decimal(18,2) not null default 0,
    QNTBIAYA      decimal(18,2) not null default 0,
    QNTNSC        decimal(18,2) not null default 0,
    QNTNB         decimal(18,2) not null default 0,
    QNTNJB        decimal(18,2) not null default 0,
    QNTLAIN       decimal(18,2) not null default 0,
    XQNTAWL       decimal(18,2) not null default 0,
    HRGAWL        decimal(18,2) not null default 0,
    HRGPBL        decimal(18,2) not null default 0,
    HRGRPB        decimal(18,2) not null default 0,
    HRGPNJ        decimal(18,2) not null default 0,
    HRGRPJ        decimal(18,2) not null default 0,
    HRGUKI        decimal(18,2) not null default 0,
    HRGUKO        decimal(18,2) not null default 0,
    HRGTRI        decimal(18,2) not null default 0,
    HRGTRO        decimal(18,2) not null default 0,
    HRGADI        decimal(18,2) not null default 0,
    HRGADO        decimal(18,2) not null default 0,
    HRGBHN        decimal(18,2) not null default 0,
    HRGPRO        decimal(18,2) not null default 0,
    HRGBIAYA      decimal(18,2) not null default 0,
    HRGNSC        decimal(18,2) not null default 0,
    HRGNB         decimal(18,2) not null default 0,
    HRGNJB        decimal(18,2) not null default 0,
    HRGLAIN       decimal(18,2) not null default 0,
    XHRGAWL       decimal(18,2) not null default 0,
    HRGRATA       decimal(18,2) not null default 0,
    primary key (KODEBRGRAKIT1, KODEGDG, TAHUN, BULAN)
);

create table dbStockBarangRakit2 (
    KODEBRGRAKIT2 CITEXT(20) not null,
    KODEGDG       CITEXT(3) not null,
    BULAN         smallint not null,
    TAHUN         integer not null,
    QNTAWL        decimal(18,2) not null default 0,
    QNTPBL        decimal(18,2) not null default 0,
    QNTRPB        decimal(18,2) not null default 0,
    QNTPNJ        decimal(18,2) not null default 0,
    QNTRPJ        decimal(18,2) not null default 0,
    QNTUKI        decimal(18,2) not null default 0,
    QNTUKO        decimal(18,2) not null default 0,
    QNTTRI        decimal(18,2) not null default 0,
    QNTTRO        decimal(18,2) not null default 0,
    QNTADI        decimal(18,2) not null default 0,
    QNTADO        decimal(18,2) not null default 0,
    QNTBHN        decimal(18,2) not null default 0,
    QNTPRO        decimal(18,2) not null default 0,
    QNTBIAYA      decimal(18,2) not null default 0,
    QNTNSC        decimal(18,2) not null default 0,
    QNTNB         decimal(18,2) not null default 0,
    QNTNJB        decimal(18,2) not null default 0,
    QNTLAIN       decimal(18,2) not null default 0,
    XQNTAWL       decimal(18,2) not null default 0,
    HRGAWL        decimal(18,2) not null default 0,
    HRGPBL        decimal(18,2) not null default 0,
    HRGRPB        decimal(18,2) not null default 0,
    HRGPNJ        decimal(18,2) not null default 0,
    HRGRPJ        decimal(18,2) not null default 0,
    HRGUKI        decimal(18,2) not null default 0,
    HRGUKO        decimal(18,2) not null default 0,
    HRGTRI        decimal(18,2) not null default 0,
    HRGTRO        decimal(18,2) not null default 0,
    HRGADI        decimal(18,2) not null default 0,
    HRGADO        decimal(18,2) not null default 0,
    HRGBHN        decimal(18,2) not null default 0,
    HRGPRO        decimal(18,2) not null default 0,
    HRGBIAYA      decimal(18,2) not null default 0,
    HRGNSC        decimal(18,2) not null default 0,
    HRGNB         decimal(18,2) not null default 0,
    HRGNJB        decimal(18,2) not null default 0,
    HRGLAIN       decimal(18,2) not null default 0,
    XHRGAWL       decimal(18,2) not null default 0,
    HRGRATA       decimal(18,2) not null default 0,
    primary key (KODEBRGRAKIT2, KODEGDG, TAHUN, BULAN)
);
