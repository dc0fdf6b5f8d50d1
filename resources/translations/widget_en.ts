<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.description">
        <source>Lanjutkan membaca dari halaman terakhir yang Anda baca.</source>
        <translation>Pick up reading at the page where you stopped.</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca untuk melihat posisi terakhir di sini.</source>
        <translation>Start reading to see where you stopped here.</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hal. %2</source>
        <translation>%1 · p. %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>Juz %1</translation>
    </message>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>Continue Reading</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>Continue</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari beserta terjemahannya.</source>
        <translation>A chosen ayah each day, with its translation.</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk menyiapkan ayat harian.</source>
        <translation>Open Tarvilo to prepare the daily ayahs.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>Daily Ayah</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>Today's Ayah</translation>
    </message>
    <message id="widget.host.name">
        <source>Widget Tarvilo</source>
        <translation>Tarvilo Widgets</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Kemajuan khatam Anda saat ini.</source>
        <translation>How far your current khatam has come.</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada khatam yang berjalan.</source>
        <translation>No khatam in progress yet.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Khatam</source>
        <translation>Khatam</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 dari %2 halaman</source>
        <translation>%1 of %2 pages</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam %1</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia. Buka Tarvilo sekali lagi.</source>
        <translation>The widget is unavailable. Open Tarvilo once more.</translation>
    </message>
</context>
</TS>
