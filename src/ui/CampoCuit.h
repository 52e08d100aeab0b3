#pragma once
// The CUIT entry field. The text is read and written as a string ("" = nothing entered);
// digits and dashes only, at most 13 characters. Four switches admit the kinds of person;
// with the dashes switch the eleven digits show as "xx-xxxxxxxx-x" once complete, without it
// as plain digits. While the field holds a complete CUIT that Validar() refuses, it shows its
// error text as its tooltip.
#include "platform/Cuit.h"

#include <QLineEdit>

class CampoCuit : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCuit(QWidget* padre = nullptr);

    // Kinds of person admitted (Cuit::Tipo flags); all four by default.
    void FijarAdmitidos(unsigned tipos);
    unsigned Admitidos() const { return admitidos_; }
    void Admitir(Cuit::Tipo tipo, bool admitir);
    bool Admite(Cuit::Tipo tipo) const { return (admitidos_ & tipo) != 0; }

    void FijarGuiones(bool mostrar);
    bool Guiones() const { return guiones_; }

    void FijarTextoError(const QString& texto);
    const QString& TextoError() const { return textoError_; }

    // True when the text is a CUIT with a valid check digit, of an admitted kind.
    bool Validar() const;

private:
    void darFormato();
    void marcarError();

    unsigned admitidos_ = Cuit::Todos;
    bool guiones_ = true;
    QString textoError_;
    QString tooltipPropio_;
    bool formateando_ = false;
};
