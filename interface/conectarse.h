#pragma once
#include <functional>
#include <string>

#include "interface/dialogo_online.h"

// The "Conectarse" dialog: logs in to the web service with the profile's account before
// a session is created or joined. The fields start with the profile's name and its
// remembered password (shown as a stand-in, the digest kept).
class TF_Conectarse : public TDialogoOnline {
 public:
  enum class TResultado {
    Conectado,    // the service accepted the account: Cuenta() holds it
    SinConexion,  // the service cannot be reached now: the game goes on without the list
    Cancelado,
  };

  // Nombre and ContrasenyaMD5: the profile's account (either may be empty). Espera: the
  // wait message shown while the service answers (m56 creating, m57 joining).
  TF_Conectarse(TEntornoOnline Entorno, const std::string& Nombre, const std::string& ContrasenyaMD5,
                const char* Espera);

  TResultado Mostrar();

  void b_ConectarseClick();
  void b_CancelarClick();
  void l_RegistrarseClick();

  // The dialog's fields.
  std::string e_Usuario, e_Contrasenya;
  bool bcb_Recordar = false;

  TResultado Resultado() const { return FResultado; }
  // The account that logged in: name and password digest.
  TCredencialesWeb Cuenta() const;
  // Opens the registration page; false when it cannot (the dialog then says m76).
  std::function<bool()> AbrirRegistro;

  static const std::string MarcadorContrasenya;

 protected:
  void DibujarContenido() override;
  void Cancelar() override { b_CancelarClick(); }

 private:
  std::string FDigestoRecordado;
  const char* FEspera;
  TResultado FResultado = TResultado::Cancelado;
  bool FEnfocarUsuario = true;
};
