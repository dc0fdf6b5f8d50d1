<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>بيانات المصحف غير متوفرة</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>البيانات المضمّنة في التطبيق مفقودة. أعد تثبيت ترفيلو أو املأ بياناته المضمّنة، ثم افتح التطبيق مرة أخرى.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>مصادر البيانات</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>الخطوط</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>حالة الترخيص: %1</translation>
    </message>
</context>
</TS>
