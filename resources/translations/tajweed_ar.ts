<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.tajweed.legend">
        <source>Warna tajwid</source>
        <translation>ألوان التجويد</translation>
    </message>
    <message id="tajweed.group.izhar">
        <source>Izhar</source>
        <translation>الإظهار</translation>
    </message>
    <message id="tajweed.group.idgham">
        <source>Idgam</source>
        <translation>الإدغام</translation>
    </message>
    <message id="tajweed.group.ikhfa">
        <source>Ikhfa</source>
        <translation>الإخفاء</translation>
    </message>
    <message id="tajweed.group.iqlab">
        <source>Iqlab</source>
        <translation>الإقلاب</translation>
    </message>
    <message id="tajweed.group.mim">
        <source>Mim sukun</source>
        <translation>الميم الساكنة</translation>
    </message>
    <message id="tajweed.group.ghunnah">
        <source>Gunah</source>
        <translation>الغنة</translation>
    </message>
    <message id="tajweed.group.mad">
        <source>Mad</source>
        <translation>المد</translation>
    </message>
    <message id="tajweed.group.qalqalah">
        <source>Kalkalah</source>
        <translation>القلقلة</translation>
    </message>
    <message id="tajweed.group.alifLam">
        <source>Alif lam syamsiah</source>
        <translation>اللام الشمسية</translation>
    </message>
    <message id="tajweed.group.lainnya">
        <source>Lainnya</source>
        <translation>أخرى</translation>
    </message>
    <message id="tajweed.rule.ikhafa">
        <source>Ikhfa hakiki</source>
        <translation>إخفاء حقيقي</translation>
    </message>
    <message id="tajweed.rule.iqlab">
        <source>Iqlab</source>
        <translation>إقلاب</translation>
    </message>
    <message id="tajweed.rule.idghamGhunnah">
        <source>Idgam bigunah</source>
        <translation>إدغام بغنة</translation>
    </message>
    <message id="tajweed.rule.idghamWoGhunnah">
        <source>Idgam bilagunah</source>
        <translation>إدغام بغير غنة</translation>
    </message>
    <message id="tajweed.rule.idghamMutajanisayn">
        <source>Idgam mutajanisain</source>
        <translation>إدغام المتجانسين</translation>
    </message>
    <message id="tajweed.rule.idghamMutaqaribayn">
        <source>Idgam mutaqaribain</source>
        <translation>إدغام المتقاربين</translation>
    </message>
    <message id="tajweed.rule.ikhafaShafawi">
        <source>Ikhfa syafawi</source>
        <translation>إخفاء شفوي</translation>
    </message>
    <message id="tajweed.rule.idghamShafawi">
        <source>Idgam mimi</source>
        <translation>إدغام شفوي</translation>
    </message>
    <message id="tajweed.rule.ghunnah">
        <source>Gunah</source>
        <translation>غنة</translation>
    </message>
    <message id="tajweed.rule.qalaqah">
        <source>Kalkalah</source>
        <translation>قلقلة</translation>
    </message>
    <message id="tajweed.rule.maddaNormal">
        <source>Mad tabii</source>
        <translation>مد طبيعي</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMottasel">
        <source>Mad wajib muttasil</source>
        <translation>مد واجب متصل</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMonfasel">
        <source>Mad jaiz munfasil</source>
        <translation>مد جائز منفصل</translation>
    </message>
    <message id="tajweed.rule.maddaNecessary">
        <source>Mad lazim</source>
        <translation>مد لازم</translation>
    </message>
    <message id="tajweed.rule.maddaPermissible">
        <source>Mad arid lissukun</source>
        <translation>مد عارض للسكون</translation>
    </message>
    <message id="tajweed.rule.laamShamsiyah">
        <source>Alif lam syamsiah</source>
        <translation>لام شمسية</translation>
    </message>
    <message id="tajweed.rule.hamWasl">
        <source>Hamzah wasal</source>
        <translation>همزة وصل</translation>
    </message>
    <message id="tajweed.rule.slnt">
        <source>Huruf tidak dibaca</source>
        <translation>حرف لا يُقرأ</translation>
    </message>
</context>
</TS>
