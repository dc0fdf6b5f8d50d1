<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.tajweed.legend">
        <source>Warna tajwid</source>
        <translation>Tajweed colours</translation>
    </message>
    <message id="tajweed.group.izhar">
        <source>Izhar</source>
        <translation>Izhar</translation>
    </message>
    <message id="tajweed.group.idgham">
        <source>Idgam</source>
        <translation>Idgham</translation>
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
        <translation>Mim sakinah</translation>
    </message>
    <message id="tajweed.group.ghunnah">
        <source>Gunah</source>
        <translation>Ghunnah</translation>
    </message>
    <message id="tajweed.group.mad">
        <source>Mad</source>
        <translation>Madd</translation>
    </message>
    <message id="tajweed.group.qalqalah">
        <source>Kalkalah</source>
        <translation>Qalqalah</translation>
    </message>
    <message id="tajweed.group.alifLam">
        <source>Alif lam syamsiah</source>
        <translation>Solar lam</translation>
    </message>
    <message id="tajweed.group.lainnya">
        <source>Lainnya</source>
        <translation>Other</translation>
    </message>
    <message id="tajweed.rule.ikhafa">
        <source>Ikhfa hakiki</source>
        <translation>Ikhfa (hidden noon)</translation>
    </message>
    <message id="tajweed.rule.iqlab">
        <source>Iqlab</source>
        <translation>Iqlab (noon to meem)</translation>
    </message>
    <message id="tajweed.rule.idghamGhunnah">
        <source>Idgam bigunah</source>
        <translation>Idgham with ghunnah</translation>
    </message>
    <message id="tajweed.rule.idghamWoGhunnah">
        <source>Idgam bilagunah</source>
        <translation>Idgham without ghunnah</translation>
    </message>
    <message id="tajweed.rule.idghamMutajanisayn">
        <source>Idgam mutajanisain</source>
        <translation>Idgham of kindred letters</translation>
    </message>
    <message id="tajweed.rule.idghamMutaqaribayn">
        <source>Idgam mutaqaribain</source>
        <translation>Idgham of close letters</translation>
    </message>
    <message id="tajweed.rule.ikhafaShafawi">
        <source>Ikhfa syafawi</source>
        <translation>Labial ikhfa</translation>
    </message>
    <message id="tajweed.rule.idghamShafawi">
        <source>Idgam mimi</source>
        <translation>Labial idgham</translation>
    </message>
    <message id="tajweed.rule.ghunnah">
        <source>Gunah</source>
        <translation>Ghunnah</translation>
    </message>
    <message id="tajweed.rule.qalaqah">
        <source>Kalkalah</source>
        <translation>Qalqalah</translation>
    </message>
    <message id="tajweed.rule.maddaNormal">
        <source>Mad tabii</source>
        <translation>Natural madd</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMottasel">
        <source>Mad wajib muttasil</source>
        <translation>Obligatory connected madd</translation>
    </message>
    <message id="tajweed.rule.maddaObligatoryMonfasel">
        <source>Mad jaiz munfasil</source>
        <translation>Permissible separated madd</translation>
    </message>
    <message id="tajweed.rule.maddaNecessary">
        <source>Mad lazim</source>
        <translation>Necessary madd</translation>
    </message>
    <message id="tajweed.rule.maddaPermissible">
        <source>Mad arid lissukun</source>
        <translation>Madd at a pause</translation>
    </message>
    <message id="tajweed.rule.laamShamsiyah">
        <source>Alif lam syamsiah</source>
        <translation>Solar lam</translation>
    </message>
    <message id="tajweed.rule.hamWasl">
        <source>Hamzah wasal</source>
        <translation>Connecting hamza</translation>
    </message>
    <message id="tajweed.rule.slnt">
        <source>Huruf tidak dibaca</source>
        <translation>Silent letter</translation>
    </message>
</context>
</TS>
