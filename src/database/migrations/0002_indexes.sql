-- Master names, for the lists sorted and searched by name.
create index ix_dbgudang_namagdg on dbGudang (NamaGdg);
create index ix_dbvalas_namavls on dbValas (NamaVls);
create index ix_dbgroup_namagrp on dbGroup (NAMAGRP);
create index ix_dbsubgroup_namasubgrp on dbSubGroup (NAMASUBGRP);
create index ix_dbcustomer_namacust on dbCustomer (NamaCust);
create index ix_dbsupplier_namasupp on dbSupplier (NamaSupp);
create index ix_dbcontroller_namacontroller on dbController (NamaController);
create index ix_dbbarang_namabrg on dbBarang (NAMABRG);
create index ix_dbbarangjadi_namabrgjadi on dbBarangJadi (NamaBrgJadi);
create index ix_dbbarangrakit1_namabrgrakit1 on dbBarangRakit1 (NamaBrgRakit1);
create index ix_dbbarangrakit2_namabrgrakit2 on dbBarangRakit2 (NamaBrgRakit2);
-- Goods by group and subgroup, components by the goods they use.
create index ix_dbbarang_kodegrp on dbBarang (KODEGRP);
create index ix_dbbarang_kodesubgrp on dbBarang (KODESUBGRP);
create index ix_dbbarangjadidet_kodebrg on dbBarangJadidet (KodeBrg);
create index ix_dbbarangrakit1det_kodebrg on dbBarangRakit1det (KodeBrg);
create index ix_dbbarangrakit2det_kodebrg on dbBarangRakit2det (KodeBrg);
-- Menu rows are copied by caption and position.
create index ix_dbflmenu_caption_l1 on dbFlMenu (Caption, L1);
-- Document headers: by date for period lists and reports, by partner and by
-- the document they refer to.
create index ix_dbbeli_tanggal on dbBeli (TANGGAL);
create index ix_dbbeli_kodesupp on dbBeli (KODESUPP);
create index ix_dbrbeli_tanggal on dbRBeli (TANGGAL);
create index ix_dbrbeli_kodesupp on dbRBeli (KODESUPP);
create index ix_dbjual_tanggal on dbJual (TANGGAL);
create index ix_dbjual_kodecust on dbJual (KODECUST);
create index ix_dbrjual_tanggal on dbRJual (TANGGAL);
create index ix_dbrjual_kodecust on dbRJual (KODECUST);
create index ix_dbso_tanggal on dbSO (TANGGAL);
create index ix_dbso_kodecust on dbSO (KODECUST);
create index ix_dbso_kodecontroller on dbSO (KodeController);
create index ix_dbjual_noso on dbJual (NOSO);
create index ix_dbrjual_noso on dbRJual (NOSO);
create index ix_dbrjual_nopnj on dbRJual (NOPNJ);
create index ix_dbrbeli_nopbl on dbRBeli (NoPBL);
create index ix_dbprdbarangjadi_tanggal on dbPrdBarangjadi (TANGGAL);
create index ix_dbprdbarangrakit1_tanggal on dbPrdBarangRakit1 (TANGGAL);
create index ix_dbprdbarangrakit2_tanggal on dbPrdBarangRakit2 (TANGGAL);
create index ix_dbkoreksi_tanggal on dbKoreksi (TANGGAL);
create index ix_dbkoreksibarangjadi_tanggal on dbKoreksiBarangJadi (TANGGAL);
create index ix_dbkoreksibarangrakit1_tanggal on dbKoreksiBarangRakit1 (TANGGAL);
create index ix_dbkoreksibarangrakit2_tanggal on dbKoreksiBarangRakit2 (TANGGAL);
-- Document lines by goods (last prices, order balances, goods in use).
create index ix_dbbelidet_kodebrg_nobukti on dbBelidet (KODEBRG, NOBUKTI);
create index ix_dbrbelidet_kodebrg_nobukti on dbRBelidet (KODEBRG, NOBUKTI);
create index ix_dbjualdet_kodebrgjadi_nobukti on dbJualdet (KODEBRGJADI, NOBUKTI);
create index ix_dbrjualdet_kodebrgjadi_nobukti on dbRJualdet (KODEBRGJADI, NOBUKTI);
create index ix_dbsodet_kodebrgjadi_nobukti on dbSODet (KODEBRGJADI, NOBUKTI);
create index ix_dbprdbarangjadidet_kodebrgjadi_nobukti on dbPrdBarangjadiDet (KODEBRGJADI, NOBUKTI);
create index ix_dbprdbarangrakit1det_kodebrgrakit1_nobukti on dbPrdBarangRakit1Det (KODEBRGRAKIT1, NOBUKTI);
create index ix_dbprdbarangrakit2det_kodebrgrakit2_nobukti on dbPrdBarangRakit2Det (KODEBRGRAKIT2, NOBUKTI);
create index ix_dbkoreksidet_kodebrg_nobukti on dbKoreksidet (KODEBRG, NOBUKTI);
create index ix_dbkoreksibarangjadidet_kodebrgjadi_nobukti on dbKoreksiBarangJadidet (KODEBRGJADI, NOBUKTI);
create index ix_dbkoreksibarangrakit1det_kodebrgrakit1_nobukti on dbKoreksiBarangRakit1det (KODEBRGRAKIT1, NOBUKTI);
create index ix_dbkoreksibarangrakit2det_kodebrgrakit2_nobukti on dbKoreksiBarangRakit2det (KODEBRGRAKIT2, NOBUKTI);
-- Payments of a customer, newest first.
create index ix_dbjatuhtempodet_kodecust_tanggalstamp on dbjatuhtempodet (kodecust, tanggalstamp);
-- Stock of a warehouse in a month (the key starts with the goods column).
create index ix_dbstock_kodegdg_tahun_bulan on dbStock (KODEGDG, TAHUN, BULAN);
create index ix_dbstockbarangjadi_kodegdg_tahun_bulan on dbStockbarangjadi (KODEGDG, TAHUN, BULAN);
create index ix_dbstockbarangrakit1_kodegdg_tahun_bulan on dbStockbarangRakit1 (KODEGDG, TAHUN, BULAN);
create index ix_dbstockbarangrakit2_kodegdg_tahun_bulan on dbStockBarangRakit2 (KODEGDG, TAHUN, BULAN);
