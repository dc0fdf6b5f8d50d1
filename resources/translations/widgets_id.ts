<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>Lanjutkan Membaca</translation>
    </message>
    <message id="widget.continue.description">
        <source>Buka halaman terakhir yang Anda baca.</source>
        <translation>Buka halaman terakhir yang Anda baca.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>Ayat Harian</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari, dengan terjemahannya.</source>
        <translation>Satu ayat pilihan setiap hari, dengan terjemahannya.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Progres Khatam</source>
        <translation>Progres Khatam</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Lihat berapa halaman khatam ini yang sudah Anda baca.</source>
        <translation>Lihat berapa halaman khatam ini yang sudah Anda baca.</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>Lanjutkan</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hlm. %2</source>
        <translation>%1 · hlm. %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>Juz %1</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca di Tarvilo</source>
        <translation>Mulai membaca di Tarvilo</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>Ayat Hari Ini</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk ayat hari ini</source>
        <translation>Buka Tarvilo untuk ayat hari ini</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam ke-%1</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 / %2 halaman</source>
        <translation>%1 / %2 halaman</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada progres khatam</source>
        <translation>Belum ada progres khatam</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia</source>
        <translation>Widget tidak tersedia</translation>
    </message>
    <message id="widget.host.menu.add">
        <source>Tambah widget</source>
        <translation>Tambah widget</translation>
    </message>
    <message id="widget.host.menu.size">
        <source>Ukuran</source>
        <translation>Ukuran</translation>
    </message>
    <message id="widget.host.menu.remove">
        <source>Hapus widget</source>
        <translation>Hapus widget</translation>
    </message>
    <message id="widget.host.family.small">
        <source>Kecil</source>
        <translation>Kecil</translation>
    </message>
    <message id="widget.host.family.medium">
        <source>Sedang</source>
        <translation>Sedang</translation>
    </message>
    <message id="widget.host.family.large">
        <source>Besar</source>
        <translation>Besar</translation>
    </message>
</context>
</TS>
