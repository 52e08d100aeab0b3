// The record of what was filed: one row per file written complete at its destination, none
// for a refused, abandoned, cancelled or failed generation; the declaration's change count
// after each kind of change and not after a mere opening; the check of a file against its
// record.
#include "Disquete.h"
#include "declaration/ReglaSecciones.h"
#include "declaration/clsCopiarDatos.h"
#include "platform/Reloj.h"
#include "submission/ArchivosGenerados.h"
#include "submission/Volumenes.h"
#include "submission/frmGenerarDisquete.h"
#include "printing/frmArchivosGenerados.h"
#include "printing/frmImpresion.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using Disquete::Entorno;
using namespace ArchivosGenerados;
using Accion = std::function<void(Entorno&)>;
Q_DECLARE_METATYPE(Accion)

namespace {

// Every test starts at this instant through init(), so the recorded moments and the status text
// are predictable; the text shows minutes and drops the seconds.
const QDateTime kMomento(QDate(2026, 12, 13), QTime(21, 40, 5));

// Folders standing for a fixed disk and a removable volume.
class Destinos {
public:
    Destinos() {
        // A default-constructed QSettings locates its store from the organization name, so one is
        // set when the test binary has none.
        if (QCoreApplication::organizationName().isEmpty())
            QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QDir(dir_.path()).mkpath(QStringLiteral("disco/presentaciones"));
        QDir(dir_.path()).mkpath(QStringLiteral("vol"));
        // The first callback reports a single fixed disk at Disco(); the second returns removibles
        // through the captured this, so a list assigned after construction is still seen; the
        // third reports 100000000 bytes for any path; the fourth answers false for any path.
        Volumenes::FijarSistema({
            [this] { return QList<Volumenes::Volumen>{{Disco(), Disco(), {}}}; },
            [this] { return removibles; },
            [](const QString&) { return qint64(100000000); },
            [](const QString&) { return false; },
            {},
            {},
        });
        // The destination screen takes its folder from this setting, which is why accepting on the
        // folder tab writes into Carpeta().
        QSettings().setValue(QStringLiteral("Destino/UltimaCarpeta"), Carpeta());
    }
    // Restores the default system hooks and removes the stored folder, so one test's destination
    // does not carry into the next.
    ~Destinos() {
        Volumenes::FijarSistema({});
        QSettings().remove(QStringLiteral("Destino/UltimaCarpeta"));
    }
    QString Disco() const { return dir_.filePath(QStringLiteral("disco")); }
    QString Carpeta() const { return dir_.filePath(QStringLiteral("disco/presentaciones")); }
    QString Volumen() const { return dir_.filePath(QStringLiteral("vol")); }
    // Empty by default, so the volume tab finds no removable volume unless a test fills this list.
    QList<Volumenes::Volumen> removibles;

private:
    QTemporaryDir dir_;
};

// The destination screen driven to its folder tab and accepted.
void AceptarEnCarpeta(Entorno& e) {
    // Conducir handles the next dialog that opens; index 1 is the folder tab here, and
    // generadoEnVolumenes uses index 0 for removable volumes.
    e.cajas().Conducir([](QDialog& d) {
        d.findChild<QTabWidget*>(QStringLiteral("tabDestino"))->setCurrentIndex(1);
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
}

QString Sha(const QByteArray& b) {
    // Lowercase hex from toHex(); the recorded sha256 and each volume's fingerprint are compared
    // against this exact string.
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

QList<Archivo> Registrados(const Entorno& e) {
    // Rows recorded for this declaration's key in the main database; the tests expect them newest
    // first.
    return De(*modPrincipal::BaseDatos, e.ddjj().clave());
}

Estado EstadoDe(const Entorno& e) {
    // Only the estado part of the situation is kept; the tests that need the wording pass the
    // whole situation to Texto().
    return SituacionDe(*modPrincipal::BaseDatos, e.ddjj().clave()).estado;
}

void Sql(const QString& sql, const QVariantList& valores = {}) {
    modPrincipal::BaseDatos->Ejecutar(sql, valores);
}

} // namespace

class tst_ArchivosGenerados : public QObject {
    Q_OBJECT
private slots:
    // Each test runs with the clock fixed, and cleanup() clears it again so no fixed time leaks
    // into other tests.
    void init() { Reloj::Fijar(kMomento); }
    void cleanup() { Reloj::Fijar({}); }

    void generadoEnCarpeta();
    void generadoEnVolumenes();
    void nadaSinArchivo_data();
    void nadaSinArchivo();
    void modificadaDespues_data();
    void modificadaDespues();
    void noModificadaAlAbrir();
    void comprobar();
    void bajaDeLaDeclaracion();
    void pantalla();
};

// A file written into a folder is recorded once, with what identifies it.
void tst_ArchivosGenerados::generadoEnCarpeta() {
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    QCOMPARE(EstadoDe(e), Estado::NoGenerada);
    AceptarEnCarpeta(e);

    // Generar runs the whole generation through the destination screen that AceptarEnCarpeta has
    // already arranged to accept.
    QVERIFY(e.Generar());

    const QList<Archivo> r = Registrados(e);
    QCOMPARE(r.size(), 1);
    // The file name is the verifier followed by "F0780.dat", so both generations in this test
    // write the same name.
    const QString archivo = e.verificador() + "F0780.dat";
    const QByteArray bytes = Archivos::Leer(d.Carpeta() + "/" + archivo);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(r[0].medio, Medio::Carpeta);
    QCOMPARE(r[0].destino, d.Carpeta());
    QCOMPARE(r[0].volumenes, 1);
    QCOMPARE(r[0].archivo, archivo);
    QCOMPARE(r[0].verificador, e.verificador());
    QCOMPARE(r[0].registros, e.cantidad());
    QCOMPARE(r[0].tamano, qint64(bytes.size()));
    QCOMPARE(r[0].sha256, Sha(bytes));
    QCOMPARE(r[0].momento, kMomento);
    QCOMPARE(EstadoDe(e), Estado::Generada);
    // The text comes from the fixed moment: 13/12/2026 at 21:40, with the 5 seconds dropped.
    QCOMPARE(Texto(SituacionDe(*modPrincipal::BaseDatos, e.ddjj().clave())),
             "generada el 13/12/2026 a las 21:40");

    // A second generation, later: newest first.
    Reloj::Fijar(kMomento.addSecs(3600));
    // The answer is queued before Generar: the second generation finds its own earlier file under
    // the same name and must be told to replace it.
    e.cajas().Responder(QMessageBox::Yes); // the file exists: replaced
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    const QList<Archivo> dos = Registrados(e);
    QCOMPARE(dos.size(), 2);
    // The later generation is first in the list, one hour after the first.
    QCOMPARE(dos[0].momento, kMomento.addSecs(3600));
    QCOMPARE(dos[1].momento, kMomento);
}

// A set of removable volumes: the mount point, the count, each volume's SHA-256.
void tst_ArchivosGenerados::generadoEnVolumenes() {
    Destinos d;
    // Assigned after Destinos was built; the volume callback reads this list through its captured
    // this each time it is called.
    d.removibles = {{d.Volumen(), d.Volumen(), {}}};
    Entorno e;
    e.ddjj().CompletaDisquete();
    e.cajas().Conducir([](QDialog& p) {
        p.findChild<QTabWidget*>(QStringLiteral("tabDestino"))->setCurrentIndex(0);
        p.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });

    QVERIFY(e.Generar());

    const QList<Archivo> r = Registrados(e);
    QCOMPARE(r.size(), 1);
    // The file name is taken from the record, since this test does not build it.
    const QByteArray bytes = Archivos::Leer(d.Volumen() + "/" + r[0].archivo);
    QCOMPARE(r[0].medio, Medio::Volumenes);
    QCOMPARE(r[0].destino, d.Volumen());
    QCOMPARE(r[0].volumenes, 1);
    QCOMPARE(r[0].tamano, qint64(bytes.size()));
    QCOMPARE(r[0].sha256, Sha(bytes));
    // One SHA-256 per volume; with one volume it equals the whole file's hash.
    QCOMPARE(r[0].huellas, QStringList{Sha(bytes)});
    // Comprobar checks the written file against its record right after generation.
    QCOMPARE(Comprobar(r[0]), Comprobacion::Coincide);
}

// Refused, abandoned, cancelled at the destination, or failed copy: nothing recorded.
void tst_ArchivosGenerados::nadaSinArchivo_data() {
    QTest::addColumn<Accion>("preparar");
    // Only the header data, so generation is refused before any file is written.
    QTest::newRow("rechazada") << Accion([](Entorno& e) { e.ddjj().EncabezadoDisquete(); });
    QTest::newRow("abandonada") << Accion([](Entorno& e) {
        e.ddjj().CompletaDisquete();
        const QString pakrun = e.instalacion().ruta("pakrun");
        // The installed pakrun is replaced by a script that exits with status 3, and its
        // permissions are reduced to read, write and execute for the owner.
        QFile::remove(pakrun);
        Archivos::Escribir(pakrun, "#!/bin/sh\nexit 3\n");
        QFile::setPermissions(pakrun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The question asked after pakrun fails is answered No, which abandons the generation.
        e.cajas().Responder(QMessageBox::No);
    });
    QTest::newRow("destino cancelado") << Accion([](Entorno& e) {
        e.ddjj().CompletaDisquete();
        e.cajas().Conducir([](QDialog& p) {
            // Cancelling the destination screen ends generation without a destination.
            p.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
        });
    });
    QTest::newRow("reemplazo rechazado") << Accion([](Entorno& e) {
        e.ddjj().CompletaDisquete();
        const QString carpeta = QSettings().value("Destino/UltimaCarpeta").toString();
        // The file's name is known once record 01 is: any file of that name in the folder.
        e.cajas().AlAbrirPantalla([carpeta](QDialog& p) {
            // The file is planted when the screen opens because its name comes from the dialog's
            // fileDestino property only then; the queued No then refuses to replace it.
            Archivos::Escribir(carpeta + "/" + p.property("fileDestino").toString(), "otro");
        });
        e.cajas().Responder(QMessageBox::No);
        AceptarEnCarpeta(e);
    });
}

void tst_ArchivosGenerados::nadaSinArchivo() {
    QFETCH(Accion, preparar);
    Destinos d;
    Entorno e;
    preparar(e);
    // The result of Generar is not checked, because every row makes it stop on purpose.
    e.Generar();
    QCOMPARE(Registrados(e).size(), 0);
    QCOMPARE(EstadoDe(e), Estado::NoGenerada);
}

// Every kind of change after the file makes the declaration "modificada después de generar".
void tst_ArchivosGenerados::modificadaDespues_data() {
    QTest::addColumn<Accion>("cambiar");
    QTest::newRow("encabezado") << Accion([](Entorno& e) {
        // The header is changed through its own class: it is found by period and balance type, set
        // to modification, given a new e-mail and saved.
        clsDDJJ d;
        d.Inicializar(e.ddjj().base(), e.cuit());
        d.Buscar(ConstructorDeclaracion::kPeriodo, ConstructorDeclaracion::kTipoBalance);
        d.Modificar();
        d.setEmail(QStringLiteral("otra@direccion.com"));
        d.Grabar();
    });
    QTest::newRow("profesional") << Accion([](Entorno& e) {
        clsProfesional p = e.ddjj().Registro<clsProfesional>();
        p.Modificar();
        p.setProfesional(QStringLiteral("Otro Contador"));
        p.Grabar();
    });
    QTest::newRow("informe") << Accion([](Entorno& e) {
        clsInforme i = e.ddjj().Registro<clsInforme>();
        i.Modificar();
        i.setFechainforme(QDate(2006, 2, 1));
        i.Grabar();
    });
    QTest::newRow("notas")
        << Accion([](Entorno&) { Sql("UPDATE NOTAS SET DETALLE='Otra nota.' WHERE ORDEN=1"); });
    QTest::newRow("libros") << Accion([](Entorno& e) {
        // Adds a book row, type 2, to the declaration.
        e.ddjj().Libro(2, QStringLiteral("Diario"), QStringLiteral("R-9"), QDate(2004, 1, 1), 10);
    });
    QTest::newRow("libro borrado")
        << Accion([](Entorno&) { Sql("DELETE FROM DETALLELIBROS WHERE TIPOLIBRO=9"); });
    QTest::newRow("otros") << Accion([](Entorno& e) {
        clsOtros o = e.ddjj().Registro<clsOtros>();
        o.Modificar();
        o.setMoneda(2);
        o.Grabar();
    });
    // Deleting every OTROS row, again through plain SQL.
    QTest::newRow("otros borrado") << Accion([](Entorno&) { Sql("DELETE FROM OTROS"); });
    QTest::newRow("copia de otra DDJJ") << Accion([](Entorno& e) {
        // A second declaration for the same taxpayer is built with its header and professional
        // data, then its Profesional section is copied into this one.
        const ClaveDDJJ otra = ConstructorDeclaracion::Clave(e.cuit(), 1);
        ConstructorDeclaracion(e.ddjj().base(), otra).Encabezado();
        ConstructorDeclaracion::Grabar(ConstructorDeclaracion(e.ddjj().base(), otra).ProfesionalDisquete());
        clsCopiarDatos copia(e.ddjj().base(), 4);
        copia.Copiar(otra, e.ddjj().clave(), {Secciones::Clave::Profesional});
    });
}

void tst_ArchivosGenerados::modificadaDespues() {
    QFETCH(Accion, cambiar);
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    QCOMPARE(EstadoDe(e), Estado::Generada);

    // Each data row makes exactly one kind of change after the file was generated.
    cambiar(e);

    QCOMPARE(EstadoDe(e), Estado::Modificada);
    QCOMPARE(Texto(SituacionDe(*modPrincipal::BaseDatos, e.ddjj().clave())),
             "modificada después de generar");
    // The copy made from this one's record carries none of it.
    QCOMPARE(De(*modPrincipal::BaseDatos, ConstructorDeclaracion::Clave(e.cuit(), 1)).size(), 0);
}

// Opening every section's screen and leaving it, or saving what is already stored, changes
// nothing.
void tst_ArchivosGenerados::noModificadaAlAbrir() {
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    // Only books of the taxpayer's legal form: the books screen drops any other as it opens,
    // which is a change.
    Sql("DELETE FROM DETALLELIBROS WHERE TIPOLIBRO NOT IN (SELECT LibroSocietario FROM "
        "SociedadLibros WHERE formajuridica = (SELECT FORMAJURIDICA FROM LIBROS))");
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    // Every section screen is opened on the generated declaration, shown, closed with Escape, and
    // then closed.
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        std::unique_ptr<QDialog> pantalla =
            s.pantalla(nullptr, *modPrincipal::BaseDatos, e.ddjj().clave());
        pantalla->show();
        QVERIFY(QTest::qWaitForWindowExposed(pantalla.get()));
        QTest::keyClick(pantalla.get(), Qt::Key_Escape);
        pantalla->close();
        // QVERIFY2 names the section's key, so a failure points to the screen that counted as a
        // change.
        QVERIFY2(EstadoDe(e) == Estado::Generada, qPrintable(s.clave));
    }
    clsProfesional p = e.ddjj().Registro<clsProfesional>();
    p.Modificar();
    // Modificar and Grabar with no field changed must leave the declaration as Generada.
    p.Grabar();
    QCOMPARE(EstadoDe(e), Estado::Generada);
}

// A file at its destination: as written, changed, gone.
void tst_ArchivosGenerados::comprobar() {
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    const Archivo a = Registrados(e).first();
    const QString ruta = d.Carpeta() + "/" + a.archivo;
    const QByteArray original = Archivos::Leer(ruta);

    QCOMPARE(Comprobar(a), Comprobacion::Coincide);
    QCOMPARE(Texto(Comprobar(a)), "coincide");

    QByteArray cambiado = original;
    // Flipping the lowest bit of the last byte keeps the size the same, so only the content
    // comparison can report Distinto.
    cambiado[cambiado.size() - 1] = char(cambiado[cambiado.size() - 1] ^ 1);
    QFile::remove(ruta);
    Archivos::Escribir(ruta, cambiado);
    QCOMPARE(Comprobar(a), Comprobacion::Distinto);
    QCOMPARE(Texto(Comprobar(a)), "distinto");
    QFile::remove(ruta);
    // One extra byte changes the size as well as the content, and is also reported as Distinto.
    Archivos::Escribir(ruta, original + "x");
    QCOMPARE(Comprobar(a), Comprobacion::Distinto);

    QFile::remove(ruta);
    QCOMPARE(Comprobar(a), Comprobacion::NoEsta);
    QCOMPARE(Texto(Comprobar(a)), "no está");
    // A folder of that name is not the file.
    QDir().mkpath(ruta);
    // A directory at the file's path counts as missing, not as a different file.
    QCOMPARE(Comprobar(a), Comprobacion::NoEsta);
    // The check changed nothing in the record.
    QCOMPARE(Registrados(e).first().sha256, a.sha256);
}

// A deleted declaration takes its record along: a new one with its keys was never generated.
void tst_ArchivosGenerados::bajaDeLaDeclaracion() {
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    clsDDJJ ddjj;
    ddjj.Inicializar(e.ddjj().base(), e.cuit());
    QVERIFY(ddjj.Buscar(ConstructorDeclaracion::kPeriodo, ConstructorDeclaracion::kTipoBalance));
    // Eliminar deletes the declaration, and with it the generation records and the change count
    // that belong to its key.
    ddjj.Eliminar();
    QCOMPARE(Registrados(e).size(), 0);
    // Zero changes means a later declaration created with the same keys starts with no generation
    // history.
    QCOMPARE(Cambios(*modPrincipal::BaseDatos, e.ddjj().clave()), 0);
}

// The screen lists the files newest first, checks them without changing anything and prints
// the listing with the check.
void tst_ArchivosGenerados::pantalla() {
    Destinos d;
    Entorno e;
    e.ddjj().CompletaDisquete();
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    // The second generation is a day later, at 14/12/2026 21:40, and the queued Yes replaces the
    // existing file.
    Reloj::Fijar(kMomento.addDays(1));
    e.cajas().Responder(QMessageBox::Yes);
    AceptarEnCarpeta(e);
    QVERIFY(e.Generar());
    const QList<Archivo> r = Registrados(e);
    // the older file's place now holds the newer one; another name stands for a moved file
    QFile::remove(d.Carpeta() + "/" + r[0].archivo);

    frmArchivosGenerados p(nullptr, modPrincipal::BaseDatos, e.ddjj().clave(),
                           ConstructorDeclaracion::kNombre);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // Column 0 holds the moment, column 2 the file name and column 7 the check result, as read
    // below.
    auto* grilla = p.findChild<QTableWidget*>(QStringLiteral("grdArchivos"));
    QCOMPARE(grilla->rowCount(), 2);
    QCOMPARE(grilla->item(0, 0)->text(), "14/12/2026 21:40");
    QCOMPARE(grilla->item(1, 0)->text(), "13/12/2026 21:40");
    QCOMPARE(grilla->item(0, 2)->text(), r[0].archivo);
    // The detail label shows the first row's fingerprint, which belongs to the newest record.
    QVERIFY(p.findChild<QLabel*>(QStringLiteral("lblDetalle"))->text().contains(r[0].sha256));
    QVERIFY(!grilla->accessibleName().isEmpty());

    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("btnComprobar")), Qt::LeftButton);
    QCOMPARE(grilla->item(0, 7)->text(), "no está");
    QCOMPARE(grilla->item(1, 7)->text(), "no está");
    // Checking only fills column 7; no record is added or removed.
    QCOMPARE(Registrados(e).size(), 2);

    QString html;
    // Set before the click: the print dialog that opens is cast to frmImpresion and its report
    // HTML is kept for the checks below.
    e.cajas().Conducir([&html](QDialog& d) {
        html = static_cast<frmImpresion&>(d).reporte().Html();
    });
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("btnImprimir")), Qt::LeftButton);
    QVERIFY(html.contains(r[0].sha256));
    QVERIFY(html.contains(QStringLiteral("no está")));
    QVERIFY(html.contains(QStringLiteral("Archivos Generados")));
    QVERIFY(html.contains(ConstructorDeclaracion::kNombre));
}

QTEST_MAIN(tst_ArchivosGenerados)
#include "tst_ArchivosGenerados.moc"
