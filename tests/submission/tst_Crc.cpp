// The integrity checksum: its table, files, and the contents of tables.
#include "platform/Conexion.h"
#include "submission/Crc.h"

#include <QTemporaryDir>
#include <QtTest>

using plataforma::Conexion;

class tst_Crc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tablaComun_data();
    void tablaComun();
    void otraMascara();
    void archivo_data();
    void archivo();
    void tablasValorConocido();
    void tablasCambios_data();
    void tablasCambios();
    void campos_data();
    void campos();
    void ordenPorClave();
    void faltaTabla_data();
    void faltaTabla();
    void tablaVinculada();

private:
    // A database with one table T(clave INTEGER PRIMARY KEY, <columnas>) and its rows.
    plataforma::ConexionPtr base(const QString& columnas, const QList<QVariantList>& filas);
    QString crcDe(const QString& columnas, const QList<QVariantList>& filas);

    QTemporaryDir dir_;
    int bases_ = 0;
};

plataforma::ConexionPtr tst_Crc::base(const QString& columnas, const QList<QVariantList>& filas) {
    auto c = Conexion::Crear(dir_.filePath(QString("b%1.mdb").arg(++bases_)));
    c->Ejecutar("CREATE TABLE T (clave INTEGER PRIMARY KEY, " + columnas + ")");
    for (const QVariantList& f : filas) {
        // One placeholder per value, so a row's size must match the table's column count, key
        // included.
        QStringList marcas(f.size(), "?");
        c->Ejecutar("INSERT INTO T VALUES (" + marcas.join(',') + ")", f);
    }
    return c;
}

QString tst_Crc::crcDe(const QString& columnas, const QList<QVariantList>& filas) {
    auto c = base(columnas, filas);
    // The checksum covers only table T.
    return Crc().CrcTablas(*c, {"T"});
}

void tst_Crc::tablaComun_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<quint32>("entrada");
    QTest::newRow("0") << 0 << quint32(0);
    QTest::newRow("1") << 1 << quint32(0x77073096);
    QTest::newRow("128") << 128 << quint32(0xEDB88320);
    QTest::newRow("255") << 255 << quint32(0x2D02EF8D);
}

void tst_Crc::tablaComun() {
    QFETCH(int, indice);
    QFETCH(quint32, entrada);
    // Entrada reads the table that the default constructor builds.
    QCOMPARE(Crc().Entrada(indice), entrada);
}

void tst_Crc::otraMascara() {
    // Without carries each byte of the working value shifts on its own.
    Crc sinAcarreo(0x00);
    QCOMPARE(sinAcarreo.Entrada(0), quint32(0));
    QCOMPARE(sinAcarreo.Entrada(128), quint32(0xEDB88320));
    QCOMPARE(sinAcarreo.Entrada(1), quint32(0x775D4010));
    QCOMPARE(sinAcarreo.Entrada(255), quint32(0x2D343F0F));
}

void tst_Crc::archivo_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("esperado");
    // Results are hexadecimal with no zero padding, so they can be shorter than eight characters,
    // as the five- and seven-character expectations show.
    QTest::newRow("vacío: bytes bajo 16 con un carácter") << QByteArray() << "FF000";
    QTest::newRow("un byte: como CRC-32") << QByteArray("a") << "E8B7BE43";
    QTest::newRow("sin desplazar el registro") << QByteArray("123456789") << "9C66CD9";
}

void tst_Crc::archivo() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, esperado);
    const QString ruta = dir_.filePath("archivo.bin");
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
    f.close();
    QCOMPARE(Crc().CrcArchivo(ruta), esperado);
    // An empty path, a missing file and a directory all give the text "No Existe" instead of a
    // checksum.
    QCOMPARE(Crc().CrcArchivo(""), "No Existe");
    QCOMPARE(Crc().CrcArchivo(dir_.filePath("no hay")), "No Existe");
    QCOMPARE(Crc().CrcArchivo(dir_.path()), "No Existe");
}

void tst_Crc::tablasValorConocido() {
    auto c = Conexion::Crear(dir_.filePath("conocido.mdb"));
    c->Ejecutar("CREATE TABLE L (codigo INTEGER PRIMARY KEY, descripcion TEXT(40), "
                "importe DOUBLE, nota TEXT(10), fecha DATETIME)");
    // Rows are inserted out of key order and hold a zero, a NULL, an empty text, and dates with
    // and without a time; the expected value covers all of them.
    c->Ejecutar("INSERT INTO L VALUES (2, 'Inventario', 0, NULL, '2004-12-31 10:20:30')");
    c->Ejecutar("INSERT INTO L VALUES (1, 'Libro Diario', 12.5, '', '2003-05-01')");
    QCOMPARE(Crc().CrcTablas(*c, {"L"}), "BADF5C75");
    // An empty table list gives the same result as an empty file.
    QCOMPARE(Crc().CrcTablas(*c, {}), "FF000");
}

void tst_Crc::tablasCambios_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<bool>("igual");
    // A one-letter substitution and a change of case leave the checksum unchanged.
    QTest::newRow("una letra por otra") << "Libro Diario 1"
                                        << "Libro Dxario 1" << true;
    QTest::newRow("mayúscula por minúscula") << "Libro Diario 1"
                                             << "libro diario 1" << true;
    // A different digit, an added or removed character, or a doubled inner blank all change the
    // result.
    QTest::newRow("un dígito") << "Libro Diario 1"
                               << "Libro Diario 2" << false;
    QTest::newRow("un carácter más") << "Libro Diario 1"
                                     << "Libro Diarios 1" << false;
    QTest::newRow("un carácter menos") << "Libro Diario 1"
                                       << "Libro Diari 1" << false;
    // Leading and trailing blanks do not count.
    QTest::newRow("blancos en los extremos") << "Libro Diario 1"
                                             << "  Libro Diario 1 " << true;
    QTest::newRow("un blanco interior") << "Libro Diario 1"
                                        << "Libro  Diario 1" << false;
}

void tst_Crc::tablasCambios() {
    QFETCH(QString, antes);
    QFETCH(QString, despues);
    QFETCH(bool, igual);
    // Both databases have the same second row, so any difference comes from row 1 alone.
    const QString a = crcDe("d TEXT(40)", {{1, antes}, {2, "Inventario 30"}});
    const QString b = crcDe("d TEXT(40)", {{1, despues}, {2, "Inventario 30"}});
    QCOMPARE(a == b, igual);
}

void tst_Crc::campos_data() {
    QTest::addColumn<QString>("tipo1");
    QTest::addColumn<QVariant>("valor1");
    QTest::addColumn<QString>("tipo2");
    QTest::addColumn<QVariant>("valor2");
    QTest::addColumn<bool>("igual");
    // Values are compared as text: an integer matches its digits, and a double matches its text
    // with two decimals and a comma.
    QTest::newRow("entero y texto de dígitos")
        << "LONG" << QVariant(5) << "TEXT(10)" << QVariant("5") << true;
    QTest::newRow("real y su texto con dos decimales")
        << "DOUBLE" << QVariant(5.0) << "TEXT(10)" << QVariant("5,00") << true;
    // 5.001 rounds to "5,00", while 5.01 does not.
    QTest::newRow("real redondeado a dos decimales")
        << "DOUBLE" << QVariant(5.001) << "TEXT(10)" << QVariant("5,00") << true;
    QTest::newRow("entero negativo y su texto con dos decimales")
        << "LONG" << QVariant(-7) << "TEXT(10)" << QVariant("-7,00") << true;
    QTest::newRow("entero largo y su texto")
        << "LONG" << QVariant(2147483647) << "TEXT(20)" << QVariant("2147483647,00") << true;
    QTest::newRow("otro real") << "DOUBLE" << QVariant(5.01) << "TEXT(10)" << QVariant("5,00")
                               << false;
    QTest::newRow("texto numérico con decimales")
        << "TEXT(10)" << QVariant("12,5") << "TEXT(10)" << QVariant("12,50") << true;
    // NULL and the empty string give the same checksum.
    QTest::newRow("nulo y vacío") << "TEXT(10)" << QVariant() << "TEXT(10)" << QVariant("") << true;
    // DATETIME values are written day/month/year with time, so "2003-05-01" matches "01/05/2003
    // 00:00:00".
    QTest::newRow("fecha y su texto") << "DATETIME" << QVariant("2003-05-01") << "TEXT(20)"
                                      << QVariant("01/05/2003 00:00:00") << true;
    QTest::newRow("fecha y hora y su texto")
        << "DATETIME" << QVariant("2004-12-31 10:20:30") << "TEXT(20)"
        << QVariant("31/12/2004 10:20:30") << true;
    QTest::newRow("fecha de fin de siglo y su texto")
        << "DATETIME" << QVariant("1999-01-09 00:05:09") << "TEXT(20)"
        << QVariant("09/01/1999 00:05:09") << true;
    // A date that cannot exist is kept as stored text.
    QTest::newRow("fecha inválida: su texto tal cual")
        << "DATETIME" << QVariant("2003-02-30") << "TEXT(20)" << QVariant("2003-02-30") << true;
    // ISO text in a text column is not converted, so it differs from the formatted date.
    QTest::newRow("texto ISO en columna de texto")
        << "TEXT(20)" << QVariant("2003-05-01") << "TEXT(20)" << QVariant("01/05/2003 00:00:00")
        << false;
}

void tst_Crc::campos() {
    QFETCH(QString, tipo1);
    QFETCH(QVariant, valor1);
    QFETCH(QString, tipo2);
    QFETCH(QVariant, valor2);
    QFETCH(bool, igual);
    const QString a = crcDe("v " + tipo1, {{1, valor1}});
    const QString b = crcDe("v " + tipo2, {{1, valor2}});
    QCOMPARE(a == b, igual);
}

void tst_Crc::ordenPorClave() {
    const QString a = crcDe("d TEXT(20)", {{1, "Diario 1"}, {2, "Mayor 2"}, {3, "Caja 3"}});
    // The same rows inserted in another order give the same checksum, so rows are read in key
    // order, not insertion order.
    const QString b = crcDe("d TEXT(20)", {{3, "Caja 3"}, {1, "Diario 1"}, {2, "Mayor 2"}});
    QCOMPARE(a, b);
    auto c = Conexion::Crear(dir_.filePath("clave.mdb"));
    // WITHOUT ROWID with a composite key (n, d): the order must come from the declared key, since
    // there is no rowid to sort by.
    c->Ejecutar("CREATE TABLE S (d TEXT(20), n INTEGER, PRIMARY KEY (n, d)) WITHOUT ROWID");
    c->Ejecutar("INSERT INTO S VALUES ('Mayor 2', 2), ('Caja 3', 3), ('Diario 1', 1)");
    auto d = Conexion::Crear(dir_.filePath("clave2.mdb"));
    d->Ejecutar("CREATE TABLE S (d TEXT(20), n INTEGER, PRIMARY KEY (n, d)) WITHOUT ROWID");
    d->Ejecutar("INSERT INTO S VALUES ('Diario 1', 1), ('Mayor 2', 2), ('Caja 3', 3)");
    QCOMPARE(Crc().CrcTablas(*c, {"S"}), Crc().CrcTablas(*d, {"S"}));
}

void tst_Crc::faltaTabla_data() {
    QTest::addColumn<QStringList>("tablas");
    QTest::addColumn<QString>("esperado");
    // The number is the zero-based position of the first missing name in the list.
    QTest::newRow("la primera") << QStringList{"Nada", "T"} << "Falta tabla 0";
    // "t" counts as found for the table T, so the first missing name is at index 2.
    QTest::newRow("una posterior") << QStringList{"T", "t", "Nada", "Otra"} << "Falta tabla 2";
    // A name containing a quote is looked up as a plain name and reported as missing.
    QTest::newRow("nombre con comillas") << QStringList{"T", "T\" --"} << "Falta tabla 1";
}

void tst_Crc::faltaTabla() {
    QFETCH(QStringList, tablas);
    QFETCH(QString, esperado);
    auto c = base("d TEXT(20)", {{1, "Diario 1"}});
    QCOMPARE(Crc().CrcTablas(*c, tablas), esperado);
}

void tst_Crc::tablaVinculada() {
    const QList<QVariantList> filas{{1, "Diario 1", "2003-05-01"}, {2, "Mayor 2", QVariant()}};
    auto propia = base("d TEXT(20), f DATETIME", filas);
    const QString esperado = Crc().CrcTablas(*propia, {"T"});

    const QString referencia = dir_.filePath("referencia.mdb");
    {
        auto r = Conexion::Crear(referencia);
        r->Ejecutar("CREATE TABLE Ref (clave INTEGER PRIMARY KEY, d TEXT(20), f DATETIME)");
        for (const QVariantList& f : filas)
            r->Ejecutar("INSERT INTO Ref VALUES (?, ?, ?)", f);
    }
    auto app = Conexion::Crear(dir_.filePath("app.mdb"));
    // Ref becomes a linked table in app.mdb, pointing at the reference file, with the same columns
    // and rows as T.
    app->GuardarVinculo("Ref", ";DATABASE=" + referencia + ";");
    // A linked table must give the same checksum as a local table with the same data.
    QCOMPARE(Crc().CrcTablas(*app, {"Ref"}), esperado);
}

QTEST_GUILESS_MAIN(tst_Crc)
#include "tst_Crc.moc"
