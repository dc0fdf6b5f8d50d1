<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>Continue Reading</translation>
    </message>
    <message id="widget.continue.description">
        <source>Buka halaman terakhir yang Anda baca.</source>
        <translation>Open the page you last read.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>Daily Ayah</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari, dengan terjemahannya.</source>
        <translation>A chosen ayah every day, with its translation.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Progres Khatam</source>
        <translation>Khatam Progress</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Lihat berapa halaman khatam ini yang sudah Anda baca.</source>
        <translation>See how many pages of this khatam you have read.</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>Continue</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hlm. %2</source>
        <translation>%1 · p. %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>Juz %1</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca di Tarvilo</source>
        <translation>Start reading in Tarvilo</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>Today's Ayah</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk ayat hari ini</source>
        <translation>Open Tarvilo for today's ayah</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam %1</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 / %2 halaman</source>
        <translation>%1 / %2 pages</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada progres khatam</source>
        <translation>No khatam progress yet</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia</source>
        <translation>Widget unavailable</translation>
    </message>
    <message id="widget.host.menu.add">
        <source>Tambah widget</source>
        <translation>Add widget</translation>
    </message>
    <message id="widget.host.menu.size">
        <source>Ukuran</source>
        <translation>Size</translation>
    </message>
    <message id="widget.host.menu.remove">
        <source>Hapus widget</source>
        <translation>Remove widget</translation>
    </message>
    <message id="widget.host.family.small">
        <source>Kecil</source>
        <translation>Small</translation>
    </message>
    <message id="widget.host.family.medium">
        <source>Sedang</source>
        <translation>Medium</translation>
    </message>
    <message id="widget.host.family.large">
        <source>Besar</source>
        <translation>Large</translation>
    </message>
</context>
</TS>
