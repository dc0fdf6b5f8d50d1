<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="intent.continue.title">
        <source>Lanjutkan Membaca</source>
        <translation>متابعة القراءة</translation>
    </message>
    <message id="intent.openAyah.title">
        <source>Buka Ayat</source>
        <translation>فتح آية</translation>
    </message>
    <message id="intent.openAyah.reference">
        <source>Rujukan</source>
        <translation>المرجع</translation>
    </message>
    <message id="intent.openAyah.referenceDialog">
        <source>Ayat atau surah mana yang ingin dibuka? Misalnya 2:255 atau Yasin.</source>
        <translation>أي آية أو سورة تريد أن تفتح؟ مثلًا ٢:٢٥٥ أو يس.</translation>
    </message>
    <message id="intent.openAyah.open">
        <source>Buka</source>
        <translation>فتح</translation>
    </message>
    <message id="intent.cancel">
        <source>Batal</source>
        <translation>إلغاء</translation>
    </message>
    <message id="intent.error.emptyReference">
        <source>Tulis rujukan ayat atau nama surah.</source>
        <translation>اكتب مرجع آية أو اسم سورة.</translation>
    </message>
    <message id="intent.error.unrecognizedReference">
        <source>Rujukan itu tidak dikenali.</source>
        <translation>لم يُتعرَّف على هذا المرجع.</translation>
    </message>
    <message id="intent.error.noData">
        <source>Data mushaf belum terpasang.</source>
        <translation>بيانات المصحف غير مثبتة بعد.</translation>
    </message>
    <message id="intent.error.noLastRead">
        <source>Belum ada posisi terakhir dibaca.</source>
        <translation>لا يوجد موضع قراءة أخير بعد.</translation>
    </message>
</context>
</TS>
