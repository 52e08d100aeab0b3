// Every listed section is treated wherever the sections are gone over: an empty one stops the
// printing of the form and the generation of the file with its own reason, a section the
// listing has no block for still shows there, and each section's screen has its help topic.
// A section nobody names (added to the list here, on the notes' working table) is treated as
// the four the code names.
#include "../submission/Disquete.h"
#include "declaration/ReglaSecciones.h"
#include "printing/ImpresionFormulario.h"
#include "printing/Reporte.h"
#include "printing/TablasReporte.h"
#include "printing/frmConsulta.h"
#include "records/clsContribuyente.h"
#include "submission/Generacion.h"
#include "ui/TemaAyuda.h"

#include <QDialog>
#include <QRegularExpression>
#include <QtTest>

using Disquete::Entorno;
using modPrincipal::BaseDatos;

namespace {

const QString kAdicionales = QStringLiteral("adicionales");

// A fifth section, "Datos Adicionales", held in the table TEMP: complete when the
// declaration has its row there.
Secciones::Seccion Adicionales() {
    Secciones::Seccion s;
    s.clave = kAdicionales;
    s.titulo = QStringLiteral("Datos Adicionales");
    s.atajo = QStringLiteral("Datos &Adicionales");
    s.nombre = QStringLiteral("Adicionales");
    s.tablas = QStringList{QStringLiteral("TEMP")};
    s.faltaImpresion = QStringLiteral("- Faltan ingresar DATOS ADICIONALES.");
    s.faltaGeneracion = QStringLiteral("- Faltan ingresar los Datos Adicionales.");
    s.regla = [](plataforma::Conexion& base, const ClaveDDJJ& clave, const clsContribuyente&) {
        return base.Valor(QStringLiteral("SELECT 1 FROM TEMP WHERE") + ClaveDDJJ::Condicion(),
                          clave.Parametros())
                       .isNull()
                   ? Secciones::Estado::Vacia
                   : Secciones::Estado::Completa;
    };
    return s;
}

// The form's complete declaration; the taxpayer's legal form asks for no book beyond those
// listed, so that by the sections' rule its books are complete.
void Completa(Entorno& e) {
    e.ddjj().Completa();
    BaseDatos->Ejecutar(QStringLiteral("DELETE FROM SociedadLibros WHERE FORMAJURIDICA=86 AND "
                                       "LIBROSOCIETARIO NOT IN (SELECT TIPOLIBRO FROM "
                                       "DETALLELIBROS)"));
}

void CargarAdicionales(const ClaveDDJJ& clave) {
    BaseDatos->Ejecutar(QStringLiteral("INSERT INTO TEMP (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "DETALLE) VALUES (?, ?, ?, ?, 'Dato de la quinta')"),
                        clave.Parametros());
}

QString MotivosImpresion(Entorno& e) {
    clsContribuyente contribuyente;
    contribuyente.Inicializar(e.ddjj().clave().cuit);
    Reporte r;
    return ImpresionFormulario::PrepararFormulario(
        r, {BaseDatos, e.ddjj().clave(), contribuyente, ConstructorDeclaracion::kHora,
            ConstructorDeclaracion::kFechaEstados,
            e.instalacion().ruta(ImpresionFormulario::kArchivo)});
}

QString MotivosGeneracion(Entorno& e) {
    return Generacion::Registros(*BaseDatos, e.ddjj().clave(), modPrincipal::LlevaLibros,
                                 modPrincipal::EstadoLibros, {})
        .motivos;
}

} // namespace

class tst_SeccionAgregada : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { modPrincipal::ReiniciarEstado(); }

    // Complete, the declaration with a fifth section prints and generates.
    void completaConLaQuinta() {
        const Secciones::SeccionAgregada agregada(Adicionales());
        Entorno e;
        Completa(e);
        CargarAdicionales(e.ddjj().clave());
        QCOMPARE(MotivosImpresion(e), QString());
        QCOMPARE(MotivosGeneracion(e), QString());
    }

    // Each listed section, emptied alone: printing and generation give its reason.
    void cadaSeccionVaciaDetiene() {
        const Secciones::SeccionAgregada agregada(Adicionales());
        QCOMPARE(Secciones::Todas().size(), 5);
        for (const Secciones::Seccion& s : Secciones::Todas()) {
            Entorno e;
            Completa(e);
            CargarAdicionales(e.ddjj().clave());
            for (const QString& tabla : s.tablas)
                BaseDatos->Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(tabla) +
                                        ClaveDDJJ::Condicion(),
                                    e.ddjj().clave().Parametros());
            const QString impresion = MotivosImpresion(e);
            QVERIFY2(impresion.contains(s.faltaImpresion + QStringLiteral("\n\r")),
                     qPrintable(s.clave + QStringLiteral(": ") + impresion));
            const QString generacion = MotivosGeneracion(e);
            QVERIFY2(generacion.contains(s.faltaGeneracion + QStringLiteral("\n\r")),
                     qPrintable(s.clave + QStringLiteral(": ") + generacion));
        }
    }

    // Only the empty fifth section: its reason alone, after the sections the code names.
    void soloLaQuintaVacia() {
        const Secciones::SeccionAgregada agregada(Adicionales());
        Entorno e;
        Completa(e);
        QCOMPARE(MotivosImpresion(e), QStringLiteral("- Faltan ingresar DATOS ADICIONALES.\n\r"));
        QCOMPARE(MotivosGeneracion(e),
                 QStringLiteral("- Faltan ingresar los Datos Adicionales.\n\r"));
    }

    // The consultation's listing, which names the four sections' tables, shows the fifth
    // with its title and its columns; without its row, it shows nothing of it.
    void elListadoMuestraLaQuinta() {
        const Secciones::SeccionAgregada agregada(Adicionales());
        Entorno e;
        Completa(e);
        const QString consulta = e.instalacion().ruta(QStringLiteral("Consulta1.rpt"));
        QFile archivo(consulta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString plantilla = QString::fromUtf8(archivo.readAll());

        Reporte r;
        r.FijarArchivo(consulta);
        r.FijarBase(BaseDatos);
        r.FijarSeleccion(e.ddjj().clave());
        const Reporte::Tabla sinFila = SeccionesSinBloque(*BaseDatos, e.ddjj().clave(), plantilla);
        QCOMPARE(sinFila.filas.size(), 0);
        r.FijarTabla(TablasReporte::kSecciones, sinFila);
        QVERIFY(!r.Html().contains(QStringLiteral("Datos Adicionales")));

        CargarAdicionales(e.ddjj().clave());
        const Reporte::Tabla conFila = SeccionesSinBloque(*BaseDatos, e.ddjj().clave(), plantilla);
        QCOMPARE(conFila.filas,
                 (QList<QStringList>{{"Datos Adicionales", "DETALLE: Dato de la quinta"}}));
        r.FijarTabla(TablasReporte::kSecciones, conFila);
        const QString html = r.Html();
        QVERIFY(html.contains(QStringLiteral(">Datos Adicionales<")));
        QVERIFY(html.contains(QStringLiteral("DETALLE: Dato de la quinta")));
        // The four named sections have blocks of their own: none is listed twice.
        QVERIFY(!html.contains(QStringLiteral(">Otros Datos</td></tr>\n<tr><td>")));
    }

    // Every table of every listed section is one a report may read.
    void cadaTablaDeSeccionSeLee() {
        const Secciones::SeccionAgregada agregada(Adicionales());
        for (const QString& tabla : Secciones::Tablas())
            QVERIFY2(!TablasReporte::Sentencia(tabla).isEmpty(), qPrintable(tabla));
    }

    // F1 on a section's screen opens a topic the help file has.
    void cadaPantallaTieneSuTema() {
        Entorno e;
        Completa(e);
        QFile ayuda(e.instalacion().ruta(QStringLiteral("VELMORA.hlp")));
        QVERIFY(ayuda.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(ayuda.readAll());
        for (const Secciones::Seccion& s : Secciones::Todas()) {
            std::unique_ptr<QDialog> pantalla = s.pantalla(nullptr, *BaseDatos, e.ddjj().clave());
            QVERIFY(pantalla);
            const int tema = Ayuda::TemaDe(pantalla.get());
            QVERIFY2(tema != 0, qPrintable(s.clave));
            QVERIFY2(texto.contains(QStringLiteral("<a name=\"%1\">").arg(tema)),
                     qPrintable(s.clave + QStringLiteral(": ") + QString::number(tema)));
        }
    }
};

QTEST_MAIN(tst_SeccionAgregada)
#include "tst_SeccionAgregada.moc"
