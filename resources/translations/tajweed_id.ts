<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.tajweed.legend">
        <source>Warna tajwid</source>
        <translation>Warna tajwid</translation>
    </message>
    <message id="tajweed.group.izhar">
        <source>Izhar</source>
        <translation>Izhar</translation>
    </message>
    <message id="tajweed.group.idgham">
        <source>Idgam</source>
        <translation>Idgam</translation>
    </message>
    <message id="tajweed.group.ikhfa">
        <source>Ikhfa</source>
        <translation>Ikhfa</translation>
    </message>
    <message id="tajweed.group.iqlab">
        <source>Iqlab</source>
        <translation>Iqlab</translation>
    </message>
    <message id="tajweed.group.mim">
        <source>Mim sukun</source>
        <translation>Mim sukun</translation>
    </message>
    <message id="tajweed.group.ghunnah">
        <source>Gunah</source>
        <translation>Gunah</translation>
    </message>
    <message id="tajweed.group.mad">
        <source>Mad</source>
        <translation>Mad</translation>
    </message>
    <message id="tajweed.group.qalqalah">
        <source>Kalkalah</source>
        <translation>Kalkalah</translation>
    </message>
    <message id="tajweed.group.alifLam">
        <source>Alif lam syamsiah</source>
        <translation>Alif lam syamsiah</translation>
    </message>
    <message id="tajweed.group.lainnya">
        <source>Lainnya</source>
        <translation>Lainnya</translation>
    </message>
    <message id="tajweed.rule.ikhafa">
        <source>Ikhfa hakiki</source>
        <translation>Ikhfa hakiki</translation>
    </message>
    <message id="tajweed.rule.iqlab">
        <source>Iqlab</source>
        <translation>Iqlab</translation>
    </message>
    <message id="tajweed.rule.idghamGhunnah">
        <source>Idgam bigunah</source>
        <translation>Idgam bigunah</translation>
    </message>
    <message id="tajweed.rule.idghamWoGhunnah">
        <source>Idgam bilagunah</source>
        <translation>Idgam bilagunah</translation>
    </message>
    <message id="tajweed.rule.idghamMutajanisayn">
        <source>Idgam mutajanisain</source>
        <translation>Idgam mutajanisain</translation>
    </message>
    <message id="tajweed.rule.idghamMutaqaribayn">
        <source>Idgam mutaqaribain</source>
        <translation>Idgam mutaqaribain</translation>
    </message>
    <message id="tajweed.rule.ikhafaShafawi">
        <source>Ikhfa syafawi</source>
        <translation>Ikhfa syafawi</translation>
    </message>
    <message id="tajweed.rule.idghamShafawi">
        <source>Idgam mimi</source>
        <translation>Idgam mimi</translation>
    </message>
    <message id="tajweed.rule.ghunnah">
        <source>Gunah</source>
        <translation>Gunah</translation>
    </message>
    <message id="tajweed.rule.qalaqah">
        <source>Kalkalah</source>
        <translation>Kalkalah</translation>
    </message>
    <message id="tajweed.rule.maddaNormal">
        <source>Mad tabii</source>
        <translation>Mad tabii</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMottasel">
        <source>Mad wajib muttasil</source>
        <translation>Mad wajib muttasil</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMonfasel">
        <source>Mad jaiz munfasil</source>
        <translation>Mad jaiz munfasil</translation>
    </message>
    <message id="tajweed.rule.maddaNecessary">
        <source>Mad lazim</source>
        <translation>Mad lazim</translation>
    </message>
    <message id="tajweed.rule.maddaPermissible">
        <source>Mad arid lissukun</source>
        <translation>Mad arid lissukun</translation>
    </message>
    <message id="tajweed.rule.laamShamsiyah">
        <source>Alif lam syamsiah</source>
        <translation>Alif lam syamsiah</translation>
    </message>
    <message id="tajweed.rule.hamWasl">
        <source>Hamzah wasal</source>
        <translation>Hamzah wasal</translation>
    </message>
    <message id="tajweed.rule.slnt">
        <source>Huruf tidak dibaca</source>
        <translation>Huruf tidak dibaca</translation>
    </message>
</context>
</TS>
