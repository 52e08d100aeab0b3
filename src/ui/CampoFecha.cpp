/*
 * Date entry field whose validator lets through only text that can still become a day/month/year
 * date within the optional limits, while alEditar adds the "/" after a finished two-digit day or
 * month. LeerFecha is the one parser used by the validator, fecha(), EsFecha and the end-of-edit
 * rewrite, which turns an accepted "1/2/2024" into the padded "01/02/2024" of Texto. keyPressEvent
 * sets borrando_ during deletions, so a "/" the user erases is not put straight back. FijarLimites
 * stores the limits that the validator reads and rewrites the tooltip.
 */
#include "ui/CampoFecha.h"

#include "ui/EntradaTeclado.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// Accepts what can still become a date within the limits while it is being typed.
class ValidadorFecha : public QValidator {
public:
    explicit ValidadorFecha(const CampoFecha* campo) : QValidator(nullptr), campo_(campo) {}

    State validate(QString& texto, int&) const override {
        if (texto.isEmpty())
            return Acceptable;
        // Day, then month, then year: a "/" only after one or two digits.
        static const QRegularExpression forma(
            QStringLiteral("^(\\d{0,2}|\\d{1,2}/\\d{0,2}|\\d{1,2}/\\d{1,2}/\\d{0,4})$"));
        if (!forma.match(texto).hasMatch())
            return Invalid;
        const QStringList partes = texto.split(QLatin1Char('/'));
        const QString dia = partes.value(0), mes = partes.value(1), anio = partes.value(2);
        // Only a complete two-digit day or month is range-checked, so "3" stays open while "32" is
        // refused.
        if (dia.size() == 2 && (dia.toInt() < 1 || dia.toInt() > 31))
            return Invalid;
        if (mes.size() == 2 && (mes.toInt() < 1 || mes.toInt() > 12))
            return Invalid;
        if (anio.size() < 4)
            return Intermediate;
        // Once the year has four digits the whole date must exist: "31/02/2024" gives a null QDate
        // and is refused.
        const QDate f = CampoFecha::LeerFecha(texto);
        if (!f.isValid())
            return Invalid;
        if ((campo_->Minimo().isValid() && f < campo_->Minimo()) ||
            (campo_->Maximo().isValid() && f > campo_->Maximo()))
            return Invalid;
        return Acceptable;
    }

    void fixup(QString& texto) const override {
        const QDate f = CampoFecha::LeerFecha(texto);
        if (f.isValid())
            texto = CampoFecha::Texto(f);
    }

private:
    const CampoFecha* campo_;
};

} // namespace

CampoFecha::CampoFecha(QWidget* padre) : QLineEdit(padre) {
    EntradaTeclado::SeleccionarAlEntrar(this);
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    auto* validador = new ValidadorFecha(this);
    // The field owns the validator and deletes it with itself; the validator keeps a pointer back
    // so that each call reads the current limits.
    validador->setParent(this);
    setValidator(validador);
    connect(this, &QLineEdit::textEdited, this, &CampoFecha::alEditar);
    // editingFinished fires only for acceptable text, which is then normalised to two-digit day
    // and month.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const QDate f = LeerFecha(text());
        if (f.isValid() && Texto(f) != text())
            setText(Texto(f));
    });
}

void CampoFecha::FijarLimites(const QDate& minimo, const QDate& maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
    explicarLimites();
}

QDate CampoFecha::fecha() const {
    const QDate f = LeerFecha(text());
    // Text written with setText or FijarFecha, or typed before FijarLimites narrowed the range,
    // can lie outside the limits, so they are checked again here.
    if (!f.isValid() || (minimo_.isValid() && f < minimo_) || (maximo_.isValid() && f > maximo_))
        return {};
    return f;
}

void CampoFecha::FijarFecha(const QDate& f) {
    setText(f.isValid() ? Texto(f) : QString());
}

bool CampoFecha::EsFecha(const QString& texto) {
    return LeerFecha(texto).isValid();
}

QDate CampoFecha::LeerFecha(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    // QDate with an impossible day or month is null, so "29/02/2023" reads as no date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString CampoFecha::Texto(const QDate& f) {
    return f.toString(kFormato);
}

// The "/" goes in by itself after a typed two-digit day or month.
void CampoFecha::alEditar(const QString& texto) {
    // Completing only at the end of the text leaves mid-text edits untouched; borrando_ keeps
    // "12/" minus its "/" from becoming "12/" again.
    if (borrando_ || cursorPosition() != texto.size())
        return;
    static const QRegularExpression diaOMes(QStringLiteral("^(\\d{2}|\\d{1,2}/\\d{2})$"));
    if (diaOMes.match(texto).hasMatch())
        setText(texto + QLatin1Char('/'));
}

void CampoFecha::keyPressEvent(QKeyEvent* evento) {
    // textEdited is emitted inside QLineEdit::keyPressEvent, so the flag is already set while
    // alEditar runs.
    borrando_ = evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete;
    QLineEdit::keyPressEvent(evento);
    borrando_ = false;
}

void CampoFecha::explicarLimites() {
    QString ayuda;
    if (minimo_.isValid() && maximo_.isValid())
        ayuda = QStringLiteral("Fecha entre el %1 y el %2").arg(Texto(minimo_), Texto(maximo_));
    else if (minimo_.isValid())
        ayuda = QStringLiteral("Fecha desde el %1").arg(Texto(minimo_));
    else if (maximo_.isValid())
        ayuda = QStringLiteral("Fecha hasta el %1").arg(Texto(maximo_));
    setAccessibleDescription(ayuda);
    setToolTip(ayuda);
}
