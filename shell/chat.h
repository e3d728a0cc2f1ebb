#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

// The chat lines drawn over the stage: system notices and what players type.
class TChat {
 public:
  static constexpr size_t AnchoLinea = 50;  // characters of the message per line

  // Plays a sound by name ("Chat", "Error").
  std::function<void(const std::string&)> Sonar;
  // The name of the player in a slot (1..8), if any.
  std::function<std::optional<std::string>(int Puesto)> NombreEnPuesto;
  // The name of a player in the game matching Nombre without regard to case, if any.
  std::function<std::optional<std::string>(const std::string& Nombre)> BuscarJugador;
  // Tells the player that no player has that name (the text is the whole message).
  std::function<void(const std::string& Texto)> Avisar;
  // The text "no hay ningún jugador con el nombre " in the current language.
  std::function<std::string()> TextoSinJugador;

  // A line was written by a player here: speaker, text as shown, and the player it was
  // written to privately (empty for everyone). A network session passes it on.
  std::function<void(const std::string& Hablante, const std::string& Texto, const std::string& Para)> AlEnviar;

  bool VerChatMapa = true;
  std::deque<std::string> ListaChat;

  void EscribirChat(const std::string& Hablante, const std::string& Texto);
  void EnviarChat(int Puesto, const std::string& Texto);
  // Enter in the chat box: sends a non-blank line and closes the box; a blank one only empties it.
  void EnterEnCaja(int Puesto, std::string& Caja, bool& Visible);
  void BorrarChat() { ListaChat.clear(); }
};
