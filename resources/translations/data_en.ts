<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>Mushaf data is unavailable</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>The application's built-in data is missing. Reinstall Tarvilo or fill in its built-in data, then open the application again.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>Data sources</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>Fonts</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>Licence status: %1</translation>
    </message>
</context>
</TS>
