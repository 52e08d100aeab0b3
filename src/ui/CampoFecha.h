#pragma once
// The date field: a date typed day/month/year with the separator "/", or the empty text
// for "no date". The separators are put in as the user types; a day, month or date that
// cannot exist, or a date outside the minimum and maximum, cannot be typed. The text is read
// and written as a string.
#include <QDate>
#include <QLineEdit>

class CampoFecha : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoFecha(QWidget* padre = nullptr);

    // Optional limits; a null date leaves that side open.
    void FijarLimites(const QDate& minimo, const QDate& maximo);
    QDate Minimo() const { return minimo_; }
    QDate Maximo() const { return maximo_; }

    // The date of the text; null when the text is empty or not a date within the limits.
    QDate fecha() const;
    // Writes the date as "dd/mm/yyyy"; a null date empties the field.
    void FijarFecha(const QDate& fecha);

    // The date test of the screens: a text "d/m/yyyy" (one or two digits for day and
    // month, four for the year) that names a real date.
    static bool EsFecha(const QString& texto);
    // The date of such a text, or a null date.
    static QDate LeerFecha(const QString& texto);
    static QString Texto(const QDate& fecha);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void alEditar(const QString& texto);
    void explicarLimites();

    QDate minimo_;
    QDate maximo_;
    bool borrando_ = false;
};
