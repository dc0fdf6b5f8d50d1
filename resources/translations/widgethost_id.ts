<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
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
