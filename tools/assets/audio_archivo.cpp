/*
 * Turns interleaved float samples into complete file images in memory: a 16-bit PCM WAV with a
 * 44-byte header, or an Ogg Vorbis stream built with libvorbis and libogg. The small helpers
 * append little-endian integers, four-character tags and finished Ogg pages to a byte vector. The
 * Vorbis path must follow libvorbis's order: header packets first, then audio fed in chunks and
 * drained block by block into packets and pages, then a final flush. Every init call is matched by
 * a clear before the function returns.
 */
#include "tools/assets/audio_archivo.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

void Poner32(std::vector<uint8_t>& B, uint32_t V) {
  for (int I = 0; I < 4; ++I) B.push_back(static_cast<uint8_t>(V >> (8 * I)));
}
void Poner16(std::vector<uint8_t>& B, uint16_t V) {
  B.push_back(static_cast<uint8_t>(V));
  B.push_back(static_cast<uint8_t>(V >> 8));
}
void PonerTexto(std::vector<uint8_t>& B, const char* T) {
  for (int I = 0; I < 4; ++I) B.push_back(static_cast<uint8_t>(T[I]));
}

int16_t A16Bits(float M) { return static_cast<int16_t>(std::lrint(std::clamp(M, -1.0f, 1.0f) * 32767.0f)); }

void AnadirPagina(std::vector<uint8_t>& Salida, const ogg_page& Pagina) {
  Salida.insert(Salida.end(), Pagina.header, Pagina.header + Pagina.header_len);
  Salida.insert(Salida.end(), Pagina.body, Pagina.body + Pagina.body_len);
}

}  // namespace

std::vector<uint8_t> CodificarWav(const std::vector<float>& Muestras, int Canales, int Frecuencia) {
  // Each 16-bit sample takes two bytes. The RIFF size written next adds the 36 header bytes that
  // follow that field, so 1000 samples give a data size of 2000 and a RIFF size of 2036.
  const uint32_t Bytes = static_cast<uint32_t>(Muestras.size() * 2);
  std::vector<uint8_t> B;
  B.reserve(44 + Bytes);
  PonerTexto(B, "RIFF");
  Poner32(B, 36 + Bytes);
  PonerTexto(B, "WAVE");
  PonerTexto(B, "fmt ");
  Poner32(B, 16);
  Poner16(B, 1);  // PCM
  Poner16(B, static_cast<uint16_t>(Canales));
  Poner32(B, static_cast<uint32_t>(Frecuencia));
  // Byte rate and block align assume 2 bytes per sample per channel: stereo at 44100 Hz gives
  // 176400 bytes per second and frames of 4 bytes.
  Poner32(B, static_cast<uint32_t>(Frecuencia * Canales * 2));
  Poner16(B, static_cast<uint16_t>(Canales * 2));
  Poner16(B, 16);
  PonerTexto(B, "data");
  Poner32(B, Bytes);
  // Samples go out interleaved as given. The cast to uint16_t keeps the two's-complement bits for
  // Poner16.
  for (float M : Muestras) Poner16(B, static_cast<uint16_t>(A16Bits(M)));
  return B;
}

std::vector<uint8_t> CodificarOgg(const std::vector<float>& Muestras, int Canales, int Frecuencia, float Calidad,
                                  std::string& Error) {
  std::vector<uint8_t> Salida;
  vorbis_info Info;
  vorbis_info_init(&Info);
  // When the encoder refuses its settings, only Info has been initialised, so only it is cleared
  // before the empty vector is returned.
  if (vorbis_encode_init_vbr(&Info, Canales, Frecuencia, Calidad) != 0) {
    vorbis_info_clear(&Info);
    Error = "the Vorbis encoder refused its settings";
    return Salida;
  }
  vorbis_comment Comentario;
  vorbis_comment_init(&Comentario);
  vorbis_comment_add_tag(&Comentario, "TITLE", "Tarvella Online");
  vorbis_dsp_state Dsp;
  vorbis_block Bloque;
  vorbis_analysis_init(&Dsp, &Info);
  vorbis_block_init(&Dsp, &Bloque);
  ogg_stream_state Flujo;
  ogg_stream_init(&Flujo, 0x54415256);  // fixed serial: same input, same bytes
  ogg_page Pagina;
  ogg_packet Paquete;

  ogg_packet Cabecera, CabeceraComentario, CabeceraCodigo;
  // The three header packets must start the stream and are flushed onto their own pages before any
  // audio page.
  vorbis_analysis_headerout(&Dsp, &Comentario, &Cabecera, &CabeceraComentario, &CabeceraCodigo);
  ogg_stream_packetin(&Flujo, &Cabecera);
  ogg_stream_packetin(&Flujo, &CabeceraComentario);
  ogg_stream_packetin(&Flujo, &CabeceraCodigo);
  while (ogg_stream_flush(&Flujo, &Pagina) != 0) AnadirPagina(Salida, Pagina);

  // Frames count samples per channel, so a trailing partial frame is dropped.
  const size_t Marcos = Muestras.size() / static_cast<size_t>(Canales);
  constexpr size_t Trozo = 4096;
  for (size_t Hecho = 0;;) {
    // Each pass de-interleaves at most 4096 frames into the encoder's per-channel buffers. The
    // pass where N reaches 0 still runs the drain loop before breaking, so the last blocks are
    // emitted.
    const size_t N = std::min(Trozo, Marcos - Hecho);
    if (N > 0) {
      float** Bufer = vorbis_analysis_buffer(&Dsp, static_cast<int>(N));
      for (size_t I = 0; I < N; ++I) {
        for (int C = 0; C < Canales; ++C) Bufer[C][I] = Muestras[(Hecho + I) * Canales + C];
      }
    }
    vorbis_analysis_wrote(&Dsp, static_cast<int>(N));  // 0 marks the end of the stream
    Hecho += N;
    // Drains every block the analyser can produce and turns each into packets. A page is appended
    // only once libogg has filled it; the flush after the loop writes the partial last page.
    while (vorbis_analysis_blockout(&Dsp, &Bloque) == 1) {
      vorbis_analysis(&Bloque, nullptr);
      vorbis_bitrate_addblock(&Bloque);
      while (vorbis_bitrate_flushpacket(&Dsp, &Paquete) != 0) {
        ogg_stream_packetin(&Flujo, &Paquete);
        while (ogg_stream_pageout(&Flujo, &Pagina) != 0) AnadirPagina(Salida, Pagina);
      }
    }
    if (N == 0) break;
  }
  while (ogg_stream_flush(&Flujo, &Pagina) != 0) AnadirPagina(Salida, Pagina);

  ogg_stream_clear(&Flujo);
  vorbis_block_clear(&Bloque);
  vorbis_dsp_clear(&Dsp);
  vorbis_comment_clear(&Comentario);
  vorbis_info_clear(&Info);
  return Salida;
}

}  // namespace assets
