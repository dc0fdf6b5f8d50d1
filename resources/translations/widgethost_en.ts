<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.host.menu.add">
        <source>Tambah widget</source>
        <translation>Add widget</translation>
    </message>
    <message id="widget.host.menu.size">
        <source>Ukuran</source>
        <translation>Size</translation>
    </message>
    <message id="widget.host.menu.remove">
        <source>Hapus widget</source>
        <translation>Remove widget</translation>
    </message>
    <message id="widget.host.family.small">
        <source>Kecil</source>
        <translation>Small</translation>
    </message>
    <message id="widget.host.family.medium">
        <source>Sedang</source>
        <translation>Medium</translation>
    </message>
    <message id="widget.host.family.large">
        <source>Besar</source>
        <translation>Large</translation>
    </message>
</context>
</TS>
