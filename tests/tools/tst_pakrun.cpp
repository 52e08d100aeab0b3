// The packer program: its lead, its zlib body, the way back, and its failures.
#include "SubEntorno.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

namespace {

struct Corrida {
    int codigo = -1;
    QByteArray error;
};

Corrida pakrun(const QStringList& argumentos) {
    QProcess p;
    p.start(SubEntorno::Pakrun(), argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

QByteArray variados() {
    QByteArray b;
    for (int i = 0; i < 100000; ++i)
        b += char((i * 7919 + i / 13) & 0xFF);
    return b;
}

} // namespace

class tst_pakrun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encabezado();
    void idaYVuelta_data();
    void idaYVuelta();
    void fallas_data();
    void fallas();

private:
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    QTemporaryDir dir_;
};

void tst_pakrun::encabezado() {
    SubEntorno::Escribir(ruta("e.txt"), "123456789");
    QCOMPARE(pakrun({"/E", ruta("e.txt"), ruta("s.pak")}).codigo, 0);
    const QByteArray s = SubEntorno::Leer(ruta("s.pak"));
    QCOMPARE(s.left(6), QByteArray("PKRN01"));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 6), quint32(9));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 10), quint32(0xCBF43926));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 14), quint32(s.size() - 19));
    QCOMPARE(s.at(18), '\n');

    // The body is a plain zlib stream of the input.
    QByteArray vuelta(9, '\0');
    uLongf largo = 9;
    QCOMPARE(uncompress(reinterpret_cast<Bytef*>(vuelta.data()), &largo,
                        reinterpret_cast<const Bytef*>(s.constData() + 19), uLong(s.size() - 19)),
             Z_OK);
    QCOMPARE(vuelta, QByteArray("123456789"));
}

void tst_pakrun::idaYVuelta_data() {
    QTest::addColumn<QByteArray>("datos");
    QTest::addColumn<QString>("opcion");
    QTest::newRow("vacío") << QByteArray() << "/E";
    QTest::newRow("registros") << QByteArray("HEAD1001 01 000001\n01ABC\xD1\n") << "/E";
    QTest::newRow("todos los bytes, en minúscula") << variados() << "/e";
}

void tst_pakrun::idaYVuelta() {
    QFETCH(QByteArray, datos);
    QFETCH(QString, opcion);
    SubEntorno::Escribir(ruta("entrada"), datos);
    QCOMPARE(pakrun({opcion, ruta("entrada"), ruta("empaquetado")}).codigo, 0);
    const QByteArray empaquetado = SubEntorno::Leer(ruta("empaquetado"));
    QCOMPARE(qFromLittleEndian<quint32>(empaquetado.constData() + 6), quint32(datos.size()));
    SubEntorno::Escribir(ruta("cuerpo"), empaquetado.mid(19));
    QCOMPARE(pakrun({"/D", ruta("cuerpo"), ruta("vuelta")}).codigo, 0);
    QCOMPARE(SubEntorno::Leer(ruta("vuelta")), datos);
}

void tst_pakrun::fallas_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("salida");
    QTest::newRow("sin argumentos") << QStringList{} << "";
    QTest::newRow("opción desconocida") << QStringList{"/X", "bueno", "salida"} << "salida";
    QTest::newRow("falta un argumento") << QStringList{"/E", "bueno"} << "";
    QTest::newRow("entrada inexistente") << QStringList{"/E", "no hay", "salida"} << "salida";
    QTest::newRow("cuerpo que no es zlib") << QStringList{"/D", "bueno", "salida"} << "salida";
    QTest::newRow("cuerpo truncado") << QStringList{"/D", "truncado", "salida"} << "salida";
    QTest::newRow("cuerpo vacío") << QStringList{"/D", "vacio", "salida"} << "salida";
    QTest::newRow("carpeta de salida inexistente")
        << QStringList{"/E", "bueno", "no hay/salida"} << "no hay/salida";
}

void tst_pakrun::fallas() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, salida);
    SubEntorno::Escribir(ruta("bueno"), "datos que no son un paquete");
    SubEntorno::Escribir(ruta("vacio"), {});
    SubEntorno::Escribir(ruta("e"), variados());
    QCOMPARE(pakrun({"/E", ruta("e"), ruta("p")}).codigo, 0);
    SubEntorno::Escribir(ruta("truncado"), SubEntorno::Leer(ruta("p")).mid(19, 300));
    QFile::remove(ruta("salida"));

    QStringList args = argumentos;
    for (int i = 1; i < args.size(); ++i)
        args[i] = ruta(args[i]);
    const Corrida c = pakrun(args);

    QVERIFY(c.codigo > 0);
    QVERIFY(!c.error.trimmed().isEmpty());
    if (!salida.isEmpty())
        QVERIFY(!QFileInfo::exists(ruta(salida)));
    QCOMPARE(QDir(dir_.path()).entryList({"*parcial*"}, QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(tst_pakrun)
#include "tst_pakrun.moc"
