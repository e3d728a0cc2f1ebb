/*
 * Tests TChat with its callbacks replaced by recorders. Sonar and Avisar collect sounds and
 * warnings, NombreEnPuesto knows only slot 2 (BEA), and BuscarJugador finds ANA spelt three ways.
 * The cases cover wrapping long lines under the speaker, which speakers sound and which lines the
 * map filter hides, and typed lines with $$ removed or /name addressed privately. They also cover
 * Enter in the input box and what AlEnviar receives.
 */
#include "shell/chat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ChatTest : ::testing::Test {
  void SetUp() override {
    chat.Sonar = [this](const std::string& s) { sonidos.push_back(s); };
    chat.NombreEnPuesto = [](int p) -> std::optional<std::string> {
      if (p == 2) return "BEA";
      return std::nullopt;
    };
    chat.BuscarJugador = [](const std::string& n) -> std::optional<std::string> {
      if (n == "ana" || n == "ANA" || n == "Ana") return "ANA";
      return std::nullopt;
    };
    chat.Avisar = [this](const std::string& t) { avisos.push_back(t); };
    chat.TextoSinJugador = [] { return "no hay ningún jugador con el nombre "; };
  }
  // ListaChat is copied into a vector so its whole contents compare in one EXPECT_EQ.
  std::vector<std::string> Lineas() const { return {chat.ListaChat.begin(), chat.ListaChat.end()}; }
  TChat chat;
  std::vector<std::string> sonidos, avisos;
};

TEST_F(ChatTest, LongMessagesWrapUnderTheSpeaker) {
  const std::string texto = std::string(50, 'a') + std::string(50, 'b') + std::string(20, 'c');
  chat.EscribirChat("CPU", texto);
  // Text wraps every 50 characters. The first line carries "CPU: " (5 characters) and each
  // continuation is indented five spaces to match.
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"CPU: " + std::string(50, 'a'), "     " + std::string(50, 'b'),
                                                "     " + std::string(20, 'c')}));
  EXPECT_TRUE(sonidos.empty());
}

TEST_F(ChatTest, WrapNeverSplitsACharacter) {
  std::string texto;
  // "ñ" takes two bytes in UTF-8, so 60 of them make 120 bytes. The first line takes 50 characters
  // (100 bytes), so the second starts at byte 100, on a character boundary.
  for (int i = 0; i < 60; ++i) texto += "ñ";
  chat.EscribirChat("ANA", texto);
  ASSERT_EQ(chat.ListaChat.size(), 2u);
  EXPECT_EQ(chat.ListaChat[1], "     " + texto.substr(100));
}

TEST_F(ChatTest, SoundsAndTheFilter) {
  struct Caso {
    const char* hablante;
    bool verChat;
    const char* sonido;  // "" for none
    bool mostrado;
  } casos[] = {
      {"CPU", true, "", true},      {"error", true, "Error", true}, {"ANA", true, "Chat", true},
      {"ANA", false, "Chat", false}, {"cpu", false, "", true},      {"ERROR", false, "Error", true},
  };
  for (const auto& c : casos) {
    chat.ListaChat.clear();
    sonidos.clear();
    chat.VerChatMapa = c.verChat;
    chat.EscribirChat(c.hablante, "hola");
    EXPECT_EQ(sonidos.empty() ? "" : sonidos[0], std::string(c.sonido)) << c.hablante;
    EXPECT_EQ(chat.ListaChat.size(), c.mostrado ? 1u : 0u) << c.hablante << " " << c.verChat;
  }
}

TEST_F(ChatTest, TypedLines) {
  struct Caso {
    int puesto;
    const char* texto;
    std::vector<std::string> lineas;
    size_t avisos;
  } casos[] = {
      {2, "hola", {"BEA: hola"}, 0},
      {0, "hola", {"???: hola"}, 0},
      {5, "hola", {"???: hola"}, 0},
      {2, "ga$$na$$", {"BEA: gana"}, 0},
      {2, "/ana nos vemos", {"BEA: (ana) nos vemos"}, 0},
      {2, "/pepe nos vemos", {}, 1},
  };
  for (const auto& c : casos) {
    chat.ListaChat.clear();
    avisos.clear();
    chat.EnviarChat(c.puesto, c.texto);
    EXPECT_EQ(Lineas(), c.lineas) << c.texto;
    EXPECT_EQ(avisos.size(), c.avisos) << c.texto;
  }
  // The warning is TextoSinJugador followed by the name as typed.
  EXPECT_EQ(avisos.at(0), "no hay ningún jugador con el nombre pepe");
}

TEST_F(ChatTest, EnterInTheBox) {
  std::string caja = "   ";
  bool visible = true;
  // A blank box is emptied, stays visible and writes nothing. Text in the box is sent as slot 2,
  // and the box is hidden.
  chat.EnterEnCaja(2, caja, visible);
  EXPECT_TRUE(visible);
  EXPECT_EQ(caja, "");
  EXPECT_TRUE(chat.ListaChat.empty());
  caja = "hola";
  chat.EnterEnCaja(2, caja, visible);
  EXPECT_FALSE(visible);
  EXPECT_EQ(Lineas(), std::vector<std::string>{"BEA: hola"});
}

}  // namespace

namespace {

// What a network session passes on: the line as shown, and whom a private one is for.
TEST_F(ChatTest, LinesGoOnToTheSessionAsShown) {
  struct Enviado {
    std::string Hablante, Texto, Para;
  };
  std::vector<Enviado> enviados;
  // AlEnviar receives the speaker, the text as shown, and the target as typed ("ana", not "ANA").
  // The target is empty for a public line, and a line to an unknown name is never sent.
  chat.AlEnviar = [&](const std::string& h, const std::string& t, const std::string& p) { enviados.push_back({h, t, p}); };
  chat.EnviarChat(2, "hola $$todos");
  chat.EnviarChat(2, "/ana nos vemos");
  chat.EnviarChat(2, "/nadie hola");  // nobody of that name: nothing written, nothing sent
  ASSERT_EQ(enviados.size(), 2u);
  EXPECT_EQ(enviados[0].Hablante, "BEA");
  EXPECT_EQ(enviados[0].Texto, "hola todos");
  EXPECT_EQ(enviados[0].Para, "");
  EXPECT_EQ(enviados[1].Texto, "(ana) nos vemos");
  EXPECT_EQ(enviados[1].Para, "ana");
}

}  // namespace
