<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.description">
        <source>Lanjutkan membaca dari halaman terakhir yang Anda baca.</source>
        <translation>Lanjutkan membaca dari halaman terakhir yang Anda baca.</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca untuk melihat posisi terakhir di sini.</source>
        <translation>Mulai membaca untuk melihat posisi terakhir di sini.</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hal. %2</source>
        <translation>%1 · hal. %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>Juz %1</translation>
    </message>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>Lanjutkan Membaca</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>Lanjutkan</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari beserta terjemahannya.</source>
        <translation>Satu ayat pilihan setiap hari beserta terjemahannya.</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk menyiapkan ayat harian.</source>
        <translation>Buka Tarvilo untuk menyiapkan ayat harian.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>Ayat Harian</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>Ayat Hari Ini</translation>
    </message>
    <message id="widget.host.name">
        <source>Widget Tarvilo</source>
        <translation>Widget Tarvilo</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Kemajuan khatam Anda saat ini.</source>
        <translation>Kemajuan khatam Anda saat ini.</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada khatam yang berjalan.</source>
        <translation>Belum ada khatam yang berjalan.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Khatam</source>
        <translation>Khatam</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 dari %2 halaman</source>
        <translation>%1 dari %2 halaman</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam ke-%1</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia. Buka Tarvilo sekali lagi.</source>
        <translation>Widget tidak tersedia. Buka Tarvilo sekali lagi.</translation>
    </message>
</context>
</TS>
