<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>Data mushaf tidak tersedia</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>Sumber data</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>Status lisensi: %1</translation>
    </message>
</context>
</TS>
