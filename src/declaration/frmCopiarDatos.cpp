/*
 * Lists the taxpayer's other declarations, taken from clsCopiarDatos::OtrasDDJJ, in a grid. For
 * the chosen row it shows, section by section, the state of this declaration and any impediment or
 * observation, and it proposes ticks for the empty sections. Accepting collects the enabled,
 * ticked sections and asks before replacing each one that is not empty. It then copies them all in
 * one Copiar call and reports notes and what to review. CrearControles must run before
 * CargarOrigenes, because filling the grid calls GridOrigen_RowColChange, which uses the
 * checkboxes and cmdAceptar.
 */
#include "declaration/frmCopiarDatos.h"

#include "declaration/ReglaSecciones.h"
#include "declaration/clsDDJJ.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "ui/Ayuda.h"
#include "ui/BarraLateral.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Help topic passed to Ayuda::FijarTema.
const int kTemaAyuda = 30;

// The sections' lines, scrolled when the screen has no room for them. As tall as its lines
// need at the width it gets (their notes wrap), so that the screen is sized to show them whole.
class AreaSecciones : public QScrollArea {
public:
    // A resizable widget follows the viewport's width, and with the horizontal bar off the notes
    // must wrap instead of scrolling sideways. The height-for-width policy makes the layout ask
    // how tall the lines are at a given width.
    explicit AreaSecciones(QWidget* padre) : QScrollArea(padre) {
        setObjectName(QStringLiteral("scrSecciones"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }
    // Before setWidget there is nothing to measure, so the plain QScrollArea behaviour applies.
    bool hasHeightForWidth() const override { return widget() != nullptr; }
    int heightForWidth(int ancho) const override {
        return widget() ? widget()->heightForWidth(ancho) : -1;
    }
    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        // The contents' preferred width, and the height their wrapped notes need at that width.
        const int ancho = widget()->sizeHint().width();
        return QSize(ancho, heightForWidth(ancho));
    }
    // As narrow as the lines allow; a few lines tall, the rest scrolls.
    QSize minimumSizeHint() const override {
        // The vertical bar's width is added because the bar appears as soon as the area is shorter
        // than its lines.
        const int ancho = widget() ? widget()->minimumSizeHint().width() : 0;
        return QSize(ancho + verticalScrollBar()->sizeHint().width(),
                     fontMetrics().height() * 4);
    }
};

// A linear search. A code missing from the list shows as its digits, so code 7 with no entry
// yields "7".
QString Descripcion(const QList<clsDDJJ::Codigo>& lista, int codigo) {
    for (const auto& c : lista)
        if (c.codigo == codigo)
            return c.descripcion;
    return QString::number(codigo);
}

} // namespace

// VestirFormulario and the shortcuts come after CrearControles, so the controls they act on exist.
// The size is set by AjustarTamano before CentrarFormulario runs.
frmCopiarDatos::frmCopiarDatos(QWidget* padre, plataforma::Conexion& base,
                               const ClaveDDJJ& destino, quint8 grupo)
    : QDialog(padre), base_(base), destino_(destino), copia_(base, grupo) {
    setObjectName(QStringLiteral("frmCopiarDatos"));
    setWindowTitle(QStringLiteral("Copiar datos de otra DDJJ"));
    setAccessibleName(windowTitle());
    CrearControles();
    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    Formularios::InstalarTeclasRapidas(this);
    CargarOrigenes();
    AjustarTamano();
    Formularios::CentrarFormulario(this);
    GridOrigen->setFocus();
}

void frmCopiarDatos::CrearControles() {
    auto* barra = new BarraLateral(this);

    auto* lblOrigen = new QLabel(QStringLiteral("&Copiar desde la DDJJ"), this);
    // Three columns (period, sequence, balance), filled by CargarOrigenes.
    GridOrigen = new QTableWidget(0, 3, this);
    GridOrigen->setObjectName(QStringLiteral("GridOrigen"));
    GridOrigen->setHorizontalHeaderLabels(
        {QStringLiteral("Periodo"), QStringLiteral("Secuencia"), QStringLiteral("Balance")});
    GridOrigen->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridOrigen->setSelectionMode(QAbstractItemView::SingleSelection);
    GridOrigen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridOrigen->setTabKeyNavigation(false);
    GridOrigen->verticalHeader()->hide();
    GridOrigen->horizontalHeader()->setStretchLastSection(true);
    GridOrigen->setMinimumSize(Formularios::Twips(5400, 1800));
    Formularios::Etiquetar(lblOrigen, GridOrigen);
    GridOrigen->setAccessibleName(QStringLiteral("Copiar desde la DDJJ"));
    connect(GridOrigen, &QTableWidget::currentCellChanged, this,
            [this] { GridOrigen_RowColChange(); });

    auto* fraSecciones = new QGroupBox(QStringLiteral("Secciones a copiar"), this);
    fraSecciones->setObjectName(QStringLiteral("fraSecciones"));
    fraSecciones->setAccessibleName(QStringLiteral("Secciones a copiar"));
    auto* grilla = new QGridLayout(fraSecciones);
    // Each section gets one grid row: checkbox, state label and note label. The three lists grow
    // together, so index i names the same section in all of them and in
    // clsCopiarDatos::Secciones().
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        // Taken before appending, so it equals the new entry's index.
        const int i = int(chkSeccion.size());
        auto* chk = new QCheckBox(s.atajo, fraSecciones);
        chk->setObjectName(QStringLiteral("chk") + s.nombre);
        chk->setAccessibleName(s.titulo);
        auto* estado = new QLabel(fraSecciones);
        estado->setObjectName(QStringLiteral("lblEstado%1").arg(i));
        // The notes wrap in what the screen's width leaves them; never cut.
        auto* nota = new QLabel(fraSecciones);
        nota->setObjectName(QStringLiteral("lblNota%1").arg(i));
        nota->setWordWrap(true);
        nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        nota->setMinimumWidth(Formularios::Twips(2400));
        grilla->addWidget(chk, i, 0);
        grilla->addWidget(estado, i, 1);
        grilla->addWidget(nota, i, 2);
        chkSeccion << chk;
        lblEstado << estado;
        lblNota << nota;
    }
    // The note column takes all spare width, so notes wrap as little as the window allows.
    grilla->setColumnStretch(2, 1);
    auto* secciones = new AreaSecciones(this);
    secciones->setWidget(fraSecciones);

    cmdAceptar = CrearBoton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                            &frmCopiarDatos::cmdAceptar_Click);
    cmdCancelar = CrearBoton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                             &frmCopiarDatos::cmdCancelar_Click);
    // Enter accepts; Cancelar never takes the default role when it gets focus.
    cmdAceptar->setDefault(true);
    cmdCancelar->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(lblOrigen);
    derecha->addWidget(GridOrigen);
    // Stretch 1 gives the sections area whatever height the grid and buttons leave.
    derecha->addWidget(secciones, 1);
    derecha->addLayout(botones);
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(barra);
    raiz->addLayout(derecha, 1);

    // Tab order: grid, each checkbox in section order, Aceptar, Cancelar.
    QWidget* anterior = GridOrigen;
    for (QCheckBox* chk : chkSeccion) {
        setTabOrder(anterior, chk);
        anterior = chk;
    }
    setTabOrder(anterior, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
}

void frmCopiarDatos::CargarOrigenes() {
    // Lookups read once per load, used by Descripcion to turn the codes into text.
    const QList<clsDDJJ::Codigo> secuencias = clsDDJJ::CargarSecuencia(base_);
    const QList<clsDDJJ::Codigo> tipos = clsDDJJ::CargarTipoBalance(base_);
    // Grid row r shows origenes_[r]; Origen and cmdAceptar_Click rely on this one-to-one match.
    origenes_ = copia_.OtrasDDJJ(destino_);
    GridOrigen->setRowCount(int(origenes_.size()));
    for (int r = 0; r < origenes_.size(); ++r) {
        const ClaveDDJJ& k = origenes_[r];
        const QStringList celdas{QString::number(k.periodo), Descripcion(secuencias, k.secuencia),
                                 Descripcion(tipos, k.tipobalance)};
        for (int c = 0; c < 3; ++c)
            GridOrigen->setItem(r, c, new QTableWidgetItem(celdas[c]));
        GridOrigen->item(r, 0)->setTextAlignment(Qt::AlignCenter);
    }
    GridOrigen->resizeColumnsToContents();
    // Selecting the first row fires currentCellChanged. The explicit call below covers an empty
    // list, where no signal fires, so the labels are still set and Aceptar is disabled.
    if (!origenes_.isEmpty())
        GridOrigen->setCurrentCell(0, 0);
    GridOrigen_RowColChange();
}

// An empty key when no row is current.
ClaveDDJJ frmCopiarDatos::Origen() const {
    const int r = GridOrigen->currentRow();
    return r >= 0 && r < origenes_.size() ? origenes_[r] : ClaveDDJJ{};
}

// Each source row proposes its own ticks: the sections this declaration still lacks.
void frmCopiarDatos::GridOrigen_RowColChange() {
    // A source exists only with a current row in a non-empty list.
    const bool hay = GridOrigen->currentRow() >= 0 && !origenes_.isEmpty();
    const ClaveDDJJ origen = Origen();
    for (int i = 0; i < chkSeccion.size(); ++i) {
        const clsCopiarDatos::Seccion& s = clsCopiarDatos::Secciones()[i];
        // This declaration's state is shown even when there is no source.
        const clsCopiarDatos::Estado estado = copia_.EstadoSeccion(destino_, s);
        lblEstado[i]->setText(QStringLiteral("En esta DDJJ: ") +
                              clsCopiarDatos::TextoEstado(estado));
        const QString impedimento = hay ? copia_.Impedimento(origen, s) : QString();
        // An impediment takes the note's place; otherwise the observation about this source and
        // destination pair is shown, and with no source nothing is shown.
        const QString nota = !hay                     ? QString()
                             : !impedimento.isEmpty() ? impedimento
                                                      : copia_.Observacion(origen, destino_, s);
        lblNota[i]->setText(nota);
        // Ticks are proposed only for empty sections. For example, a filled section with no
        // impediment is enabled but starts unticked, while an impeded one cannot be ticked at all.
        chkSeccion[i]->setEnabled(hay && impedimento.isEmpty());
        chkSeccion[i]->setChecked(chkSeccion[i]->isEnabled() &&
                                  estado == clsCopiarDatos::Estado::Vacia);
        // Screen readers get the state text, plus ". " and the note when there is one.
        chkSeccion[i]->setAccessibleDescription(
            lblEstado[i]->text() + (nota.isEmpty() ? QString() : QStringLiteral(". ") + nota));
    }
    cmdAceptar->setEnabled(hay);
    // Notes change length from row to row, so the height is worked out again.
    AjustarTamano();
}

// The same width at every opening (the screen's room permitting), whatever the notes say;
// tall enough to show every note whole, within the screen: beyond it the sections scroll.
// A longer note grows the open screen, never shrinks it.
void frmCopiarDatos::AjustarTamano() {
    // Before the dialog is shown it may have no screen. The primary screen is used then, and
    // 1366×768 is assumed when there is none.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize lugar = pantalla ? pantalla->availableGeometry().size() : QSize(1366, 768);
    // Room for the window's frame and title.
    const QSize tope = lugar - QSize(Formularios::Twips(240), Formularios::Twips(720));
    // Activating first makes the totals reflect the labels just set.
    layout()->activate();
    const int minimo = layout()->totalMinimumSize().width();
    // The target width, capped by the screen's room but never below what the layout needs. Say the
    // room is 1200 px, Twips(10500) is 700 px and the minimum is 500 px: the width is 700.
    const int ancho = std::max(minimo, std::min(Formularios::Twips(10500), tope.width()));
    // Fixing the width makes the height below valid for the dialog's whole life.
    setFixedWidth(ancho);
    const int necesario = layout()->totalHeightForWidth(ancho);
    const int alto = std::max(layout()->totalMinimumSize().height(),
                              std::min(necesario, tope.height()));
    // Before the first show the exact height is applied; once open, only a taller result resizes.
    if (!isVisible() || alto > height())
        resize(ancho, alto);
}

void frmCopiarDatos::cmdAceptar_Click() {
    // Nothing to copy from; Aceptar is disabled in this case as well.
    if (origenes_.isEmpty())
        return;
    const ClaveDDJJ origen = Origen();
    QList<clsCopiarDatos::Seccion> elegidas;
    // Only enabled boxes count, so an impeded section is never copied.
    for (int i = 0; i < chkSeccion.size(); ++i)
        if (chkSeccion[i]->isEnabled() && chkSeccion[i]->isChecked())
            elegidas << clsCopiarDatos::Secciones()[i];
    if (elegidas.isEmpty()) {
        mensajes_.Atencion(QStringLiteral("Debe marcar al menos una sección para copiar."));
        GridOrigen->setFocus();
        return;
    }
    // The source's name as shown in the grid: its period, sequence and balance texts joined by
    // commas.
    const QString nombreOrigen =
        GridOrigen->item(GridOrigen->currentRow(), 0)->text() + QStringLiteral(", ") +
        GridOrigen->item(GridOrigen->currentRow(), 1)->text() + QStringLiteral(", ") +
        GridOrigen->item(GridOrigen->currentRow(), 2)->text();
    // Each chosen section that is not empty here needs its own yes. One no stops everything before
    // anything is copied and puts focus on that section.
    for (int i = 0; i < chkSeccion.size(); ++i) {
        const clsCopiarDatos::Seccion& s = clsCopiarDatos::Secciones()[i];
        if (!elegidas.contains(s) ||
            copia_.EstadoSeccion(destino_, s) == clsCopiarDatos::Estado::Vacia)
            continue;
        if (!mensajes_.Pregunta(QStringLiteral("Desea reemplazar los datos de la sección %1 de "
                                               "esta DDJJ por los de la DDJJ %2")
                                    .arg(clsCopiarDatos::Nombre(s), nombreOrigen),
                                QStringLiteral("Copiar datos"))) {
            chkSeccion[i]->setFocus();
            return;
        }
    }
    // Notes are gathered before the copy, while this declaration still holds its own data.
    QStringList notas;
    for (const clsCopiarDatos::Seccion& s : elegidas) {
        const QString nota = copia_.Observacion(origen, destino_, s);
        notas << QStringLiteral("- ") + clsCopiarDatos::Nombre(s) +
                     (nota.isEmpty() ? QString() : QStringLiteral(": ") + nota);
    }
    // On failure the message says the declaration is unchanged, copiado_ stays false and the
    // dialog stays open.
    try {
        copia_.Copiar(origen, destino_, elegidas);
    } catch (const plataforma::ErrorBase& e) {
        mensajes_.Atencion(QStringLiteral("No se pudieron copiar los datos: la DDJJ quedó como "
                                          "estaba.\n") +
                           e.descripcion());
        GridOrigen->setFocus();
        return;
    }
    // Set only after Copiar returns without throwing.
    copiado_ = true;
    QStringList revisar;
    for (const clsCopiarDatos::Seccion& s : elegidas) {
        // Asked after the copy, so it looks at the destination's new data.
        const QString que = copia_.QueRevisar(destino_, s);
        if (!que.isEmpty())
            revisar << QStringLiteral("- ") + clsCopiarDatos::Nombre(s) + QStringLiteral(": ") + que +
                           u'.';
    }
    mensajes_.Informacion(
        QStringLiteral("Se copiaron de la DDJJ %1:\n").arg(nombreOrigen) +
            notas.join(QLatin1Char('\n')) +
            (revisar.isEmpty() ? QString()
                               : QStringLiteral("\n\nRevise lo que suele cambiar de un año a "
                                                "otro:\n") +
                                     revisar.join(QLatin1Char('\n'))) +
            QStringLiteral("\n\nCada sección copiada queda «por revisar» en el árbol hasta que "
                           "se acepte su pantalla; la impresión y la generación lo advierten."),
        0);
    // Closes with Accepted; the caller can also read Copiado.
    accept();
}

void frmCopiarDatos::cmdCancelar_Click() {
    reject();
}
