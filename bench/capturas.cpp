// The README's pictures of the main screens: a temporary installation with complete
// declarations of the demo Sociedad Anónima (one per period, as the screens admit them), each screen opened as the user opens it and
// grabbed into a PNG file. Run under a real display (Xvfb) so the style is the desktop's:
//   capturas <folder>
#include "Escala.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "app/Respaldos.h"
#include "app/mdiPrincipal.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "app/frmDDJJ.h"
#include "printing/frmImpresion.h"
#include "ui/Ayuda.h"
#include "submission/ArchivosGenerados.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <cstdio>

using namespace modPrincipal;

namespace {

QString carpeta;

void Guardar(QWidget& w, const QString& nombre) {
    QApplication::processEvents();
    QTest::qWait(200);
    const QString ruta = carpeta + u'/' + nombre;
    const bool ok = w.grab().save(ruta, "PNG", 9);
    std::printf("%s %s\n", qPrintable(ruta), ok ? "ok" : "FALLÓ");
}

// Opens a section from the tree's own entry point and grabs its screen.
void Seccion(frmDDJJ& ddjj, const QString& clave, const QString& archivo) {
    Dialogos::FijarConductorModal([&](QDialog& d) { Guardar(d, archivo); });
    ddjj.AbrirSeccion(clave);
    Dialogos::FijarConductorModal([](QDialog&) {}); // the rest close at once
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(carpeta);
    Ayuda::FijarMostrador([](int) {});
    Instalacion inst;
    inst.Preparar(Escala::kCuit);
    // Three yearly declarations, one per period as the declaration screen admits them; the
    // newest with nine books, so that its form carries the continuation sheet.
    Escala::Llenar(3, 9, 1200, Escala::ClavePorPeriodo);
    BaseDatos.reset();
    UiCajas cajas;

    Arranque::MostrarPrincipal = [] { return 0; };
    Main({Escala::kCuit});
    inst.Preparar(Escala::kCuit);

    mdiPrincipal v;
    v.resize(1000, 640);
    v.show();
    while (!v.PantallaDDJJ())
        QApplication::processEvents();
    auto* ddjj = static_cast<frmDDJJ*>(v.PantallaDDJJ());
    auto* grilla = ddjj->findChild<QTableView*>(QStringLiteral("GridDDJJ"));
    grilla->setCurrentIndex(grilla->model()->index(0, 0));
    Guardar(v, QStringLiteral("ddjj.png"));

    Seccion(*ddjj, QStringLiteral("profesional"), QStringLiteral("profesional.png"));
    Seccion(*ddjj, QStringLiteral("informe"), QStringLiteral("informe.png"));
    // The books screen, then its list of books through Detallar.
    Dialogos::FijarConductorModal([&](QDialog& d) {
        Guardar(d, QStringLiteral("libros.png"));
        Dialogos::FijarConductorModal([](QDialog& l) {
            Dialogos::FijarConductorModal([](QDialog&) {});
            Guardar(l, QStringLiteral("detalle-libros.png"));
        });
        d.findChild<QPushButton*>(QStringLiteral("cmdDetallar"))->click();
    });
    ddjj->AbrirSeccion(QStringLiteral("libro"));
    Dialogos::FijarConductorModal([](QDialog&) {}); // the rest close at once
    Seccion(*ddjj, QStringLiteral("otros"), QStringLiteral("otros.png"));

    Dialogos::FijarConductorModal([](QDialog& d) {
        auto& p = static_cast<frmImpresion&>(d);
        auto* salir = p.findChild<QPushButton*>(QStringLiteral("cmdSalir"));
        while (!p.documento() || !salir->isEnabled())
            QApplication::processEvents();
        p.resize(820, 640);
        QApplication::processEvents();
        for (auto* area : p.findChildren<QAbstractScrollArea*>())
            area->verticalScrollBar()->setValue(0);
        Guardar(p, QStringLiteral("formulario.png"));
    });
    ddjj->findChild<QPushButton*>(QStringLiteral("cmdFormulario"))->click();
    Dialogos::FijarConductorModal([](QDialog&) {}); // the rest close at once
    // Copying into the selected declaration once two of its sections are emptied.
    for (const char* tabla : {"PROFESIONAL", "OTROS"})
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(QLatin1String(tabla)) +
                                ClaveDDJJ::Condicion(),
                            modPrincipal::ClaveActual().Parametros());
    Dialogos::FijarConductorModal([](QDialog& d) { Guardar(d, QStringLiteral("copiar-datos.png")); });
    ddjj->CopiarDatos();
    // The copy carried out: every copied section still to review in the tree.
    Dialogos::FijarConductorModal([](QDialog& d) {
        for (auto* marca : d.findChildren<QCheckBox*>())
            if (marca->isEnabled())
                marca->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
    ddjj->CopiarDatos();
    Dialogos::FijarConductorModal([](QDialog&) {});
    Guardar(v, QStringLiteral("revisar.png"));
    // The backups screen with two days' copies, removed afterwards.
    for (int dia : {1, 2})
        Respaldos::Respaldar(inst.rutaQel(), QDateTime(QDate(2025, 4, dia), QTime(18, 30)), 0);
    Dialogos::FijarConductorModal([](QDialog& d) { Guardar(d, QStringLiteral("respaldos.png")); });
    v.mnuRespaldos->trigger();
    for (const Respaldos::Copia& c : Respaldos::Listar())
        if (c.momento.date().year() == 2025 && c.momento.date().month() == 4 &&
            c.momento.date().day() <= 2)
            QFile::remove(c.ruta);
    Dialogos::FijarConductorModal([](QDialog&) {});
    // Two files written for the selected declaration, the newer one still in its folder;
    // the list after Comprobar.
    {
        QTemporaryDir destino;
        const ClaveDDJJ clave = modPrincipal::ClaveActual();
        for (int i = 0; i < 2; ++i) {
            const QByteArray bytes = QByteArray("HEAD10 01 01 000012\n") + QByteArray(4000 + i, 'x');
            const QString archivo = QStringLiteral("482917F0780.dat");
            if (i == 1) {
                QFile f(destino.filePath(archivo));
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
            ArchivosGenerados::Escrito e{ArchivosGenerados::Medio::Carpeta,
                                         i == 0 ? QStringLiteral("/media/usb/KORU") : destino.path(),
                                         1, archivo, bytes.size(),
                                         QString::fromLatin1(QCryptographicHash::hash(
                                             bytes, QCryptographicHash::Sha256).toHex()), {}};
            ArchivosGenerados::Registrar(*BaseDatos, clave, e, QStringLiteral("482917"), 12,
                                         QDateTime(QDate(2024, 5, 10 + i), QTime(11, 15 + i)));
        }
        Dialogos::FijarConductorModal([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("btnComprobar"))->click();
            Guardar(d, QStringLiteral("archivos-generados.png"));
        });
        ddjj->MostrarArchivosGenerados();
    }
    // Declarations of other taxpayers, one of them not in the host's database.
    for (const QString& cuit : {QStringLiteral("20274589133"), QStringLiteral("30712345604"),
                                QStringLiteral("30999999993")}) {
        ConstructorDeclaracion c(*BaseDatos, {cuit, 2023, 0, 1});
        c.Encabezado(QDate(2023, 12, 31));
        c.Profesional();
    }
    Dialogos::FijarConductorModal([](QDialog& d) {
        d.resize(1100, 560);
        Guardar(d, QStringLiteral("vencimientos.png"));
    });
    v.findChild<QAction*>(QStringLiteral("mnuVencimientos"))->trigger();
    Dialogos::FijarConductorModal([](QDialog&) {});
    if (!cajas.Textos().isEmpty())
        std::fprintf(stderr, "mensajes: %s\n",
                     qPrintable(cajas.Textos().join(QStringLiteral(" | "))));
    return 0;
}
