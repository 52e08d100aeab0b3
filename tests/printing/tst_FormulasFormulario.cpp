// The form's formulas against its template: every {name} that F780.rpt prints has a formula
// in a complete declaration's form, and no name is given by two slots. A formula written into
// a slot another one already took leaves its name without a value, which the first check sees.
#include "ConstructorDeclaracion.h"
#include "Instalacion.h"
#include "printing/ImpresionFormulario.h"
#include "printing/Reporte.h"
#include "records/clsContribuyente.h"
#include "state/modPrincipal.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using Declaracion = ConstructorDeclaracion;

class tst_FormulasFormulario : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cadaMarcaTieneSuFormula() {
        Instalacion inst;
        inst.Preparar(Declaracion::kCuit);
        Declaracion d = Declaracion::Actual();
        d.Completa();
        // The taxpayer's legal form asks for no book beyond those listed; more books than the
        // form's page holds, so that the note of the continuation sheet is written too.
        modPrincipal::BaseDatos->Ejecutar(
            QStringLiteral("DELETE FROM SociedadLibros WHERE FORMAJURIDICA=86 AND "
                           "LIBROSOCIETARIO IN (2, 3, 5, 6, 15)"));
        for (int k = 1; k <= ImpresionFormulario::kLibrosEnFormulario; ++k)
            d.Libro(9, QStringLiteral("Libro auxiliar %1").arg(k), QString(), QDate(2004, 1, k),
                    k);

        clsContribuyente contribuyente;
        contribuyente.Inicializar(Declaracion::kCuit);
        Reporte r;
        QCOMPARE(ImpresionFormulario::PrepararFormulario(
                     r, {modPrincipal::BaseDatos, d.clave(), contribuyente, Declaracion::kHora,
                         Declaracion::kFechaEstados, inst.ruta(ImpresionFormulario::kArchivo)}),
                 QString());

        QStringList nombres;
        for (int slot = 0; slot < Reporte::kFormulas; ++slot) {
            const QString f = r.Formula(slot);
            if (f.isEmpty())
                continue;
            const QString nombre = f.section(QLatin1Char('='), 0, 0).trimmed().toLower();
            QVERIFY2(!nombres.contains(nombre), qPrintable(nombre));
            nombres << nombre;
        }

        QFile plantilla(inst.ruta(ImpresionFormulario::kArchivo));
        QVERIFY(plantilla.open(QIODevice::ReadOnly));
        static const QRegularExpression marca(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        QStringList marcas;
        for (auto it = marca.globalMatch(QString::fromUtf8(plantilla.readAll())); it.hasNext();)
            marcas << it.next().captured(1).toLower();
        marcas.removeDuplicates();
        QVERIFY(marcas.size() > 40);
        for (const QString& m : marcas)
            QVERIFY2(nombres.contains(m), qPrintable(QStringLiteral("{%1} sin fórmula").arg(m)));
    }
};

QTEST_MAIN(tst_FormulasFormulario)
#include "tst_FormulasFormulario.moc"
