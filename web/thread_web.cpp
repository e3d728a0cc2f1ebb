/*
 * Runs one HTTP GET with libcurl on a thread of its own and hands the body, or an empty string on
 * any failure, to the shared TPeticionWeb through Terminar. CreateIt starts Execute, which sets up
 * a curl handle once and then loops over the address check, the loopback-only rule, Pedir and the
 * status check, following redirects by hand. A TTransferencia on Execute's stack is shared by the
 * write, header and progress callbacks, which enforce the size limit, the idle time-out and
 * cancellation. The destructor cancels and joins.
 */
#include "web/thread_web.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <chrono>
#include <mutex>

#include "engine/log.h"
#include "web/url_web.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr const char* AgenteUsuario = "Mozilla/4.0 (compatible; Korvanta)";
constexpr int MaximoSaltos = 3;  // redirects followed within the same origin

struct TFallo {
  std::string Clase, Mensaje;
};

// State of one transfer, seen by libcurl's callbacks on the worker thread.
struct TTransferencia {
  CURL* Curl = nullptr;
  const TPeticionWeb* Peticion = nullptr;
  size_t Limite = 0;
  int32_t TimeOut = 0;
  std::string Cuerpo;
  Reloj::time_point Ultima = Reloj::now();
  bool Enorme = false, LecturaAgotada = false;
};

// A chunk that would take the body past Limite is refused rather than truncated. With Limite 65536
// and 65000 bytes held, a 1000-byte chunk sets Enorme and returns 0, which libcurl treats as a
// write error; Pedir then reports the size.
size_t AlEscribir(char* Datos, size_t Tam, size_t N, void* Usuario) {
  auto& t = *static_cast<TTransferencia*>(Usuario);
  const size_t largo = Tam * N;
  t.Ultima = Reloj::now();
  if (t.Cuerpo.size() + largo > t.Limite) {
    t.Enorme = true;
    return 0;  // libcurl stops the transfer
  }
  t.Cuerpo.append(Datos, largo);
  return largo;
}

size_t AlCabecera(char*, size_t Tam, size_t N, void* Usuario) {
  static_cast<TTransferencia*>(Usuario)->Ultima = Reloj::now();
  return Tam * N;
}

// Called about once a second at least: gives up when the program closes, and when no
// byte has come for TimeOut ms once the connection stands (connecting has its own limit).
int AlProgreso(void* Usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<TTransferencia*>(Usuario);
  if (t.Peticion->Cancelada()) return 1;
  curl_off_t preparado = 0;
  curl_easy_getinfo(t.Curl, CURLINFO_PRETRANSFER_TIME_T, &preparado);
  const auto ahora = Reloj::now();
  // Until the pre-transfer time is known the connection is not up yet, so the idle clock is held
  // at now and only CURLOPT_CONNECTTIMEOUT_MS limits connecting.
  if (preparado == 0) {
    t.Ultima = ahora;
    return 0;
  }
  if (ahora - t.Ultima > std::chrono::milliseconds(t.TimeOut)) {
    t.LecturaAgotada = true;
    return 1;
  }
  return 0;
}

// Adds the certificates of CAFile to those the system trusts.
CURLcode AlContextoTLS(CURL*, void* Contexto, void* Usuario) {
  // Usuario points at FAjustes.CertificadosCA. PEM blocks are read one after another and added to
  // the context's store, which takes its own reference, so each parsed copy is freed here.
  const auto& pem = *static_cast<const std::string*>(Usuario);
  X509_STORE* almacen = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(Contexto));
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return CURLE_OUT_OF_MEMORY;
  while (X509* certificado = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(almacen, certificado);  // a duplicate is harmless
    X509_free(certificado);
  }
  ERR_clear_error();  // the end of the text reads as an error
  BIO_free(bio);
  return CURLE_OK;
}

struct LiberarCurl {
  void operator()(CURL* C) const { curl_easy_cleanup(C); }
};
struct LiberarLista {
  void operator()(curl_slist* L) const { curl_slist_free_all(L); }
};

void IniciarCurl() {
  static std::once_flag una;
  // curl_global_init is not thread-safe and must run before the first handle; call_once runs it
  // only once even when workers start together.
  std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TThreadWeb::TThreadWeb(int32_t _TimeOut, std::string _URL, const TAjustesConexion& Ajustes,
                       std::shared_ptr<TPeticionWeb> Peticion)
    : TimeOut(_TimeOut > 0 ? _TimeOut : 1), URL(std::move(_URL)), FAjustes(Ajustes), FPeticion(std::move(Peticion)) {}

std::unique_ptr<TThreadWeb> TThreadWeb::CreateIt(int32_t TimeOut, const std::string& URL,
                                                 const TAjustesConexion& Ajustes,
                                                 std::shared_ptr<TPeticionWeb> Peticion) {
  IniciarCurl();
  std::unique_ptr<TThreadWeb> t(new TThreadWeb(TimeOut, URL, Ajustes, std::move(Peticion)));
  // The lambda holds a raw pointer; the returned unique_ptr owns the object and its destructor
  // joins before freeing it, so the pointer is valid for all of Execute.
  t->FHilo = std::thread([w = t.get()] { w->Execute(); });
  return t;
}

TThreadWeb::~TThreadWeb() {
  // Cancelar makes AlProgreso abort within about a second, so the join does not wait out a whole
  // time-out.
  FPeticion->Cancelar();
  Unir();
}

void TThreadWeb::Unir() {
  if (FHilo.joinable()) FHilo.join();
}

namespace {

// One GET of Direccion on Curl; the body, the status and where a redirect points.
bool Pedir(CURL* Curl, TTransferencia& T, const std::string& Direccion, long& Estado, std::string& Destino,
           TFallo& Fallo) {
  char error[CURL_ERROR_SIZE] = "";
  T.Cuerpo.clear();
  T.Ultima = Reloj::now();
  curl_easy_setopt(Curl, CURLOPT_URL, Direccion.c_str());
  // The error buffer lives on this stack frame, so it is attached only for this perform and
  // detached right after.
  curl_easy_setopt(Curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode r = curl_easy_perform(Curl);
  curl_easy_setopt(Curl, CURLOPT_ERRORBUFFER, nullptr);
  if (r != CURLE_OK) {
    Fallo.Clase = "EErrorWeb";
    // Enorme and LecturaAgotada are tested first because libcurl reports those cases only as a
    // write error or a callback abort.
    if (T.Enorme)
      Fallo.Mensaje = "the answer is longer than " + std::to_string(T.Limite) + " bytes";
    else if (T.LecturaAgotada)
      Fallo.Mensaje = "no answer for " + std::to_string(T.TimeOut) + " ms";
    else if (r == CURLE_ABORTED_BY_CALLBACK)
      Fallo.Mensaje = "the request was abandoned as the program closed";
    else
      Fallo.Mensaje = std::string(curl_easy_strerror(r)) + (error[0] ? std::string(" (") + error + ")" : "");
    return false;
  }
  Estado = 0;
  curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &Estado);
  char* destino = nullptr;
  // A redirect target is reported for a 3xx with a Location; with FOLLOWLOCATION off, Execute
  // decides whether to follow it.
  curl_easy_getinfo(Curl, CURLINFO_REDIRECT_URL, &destino);
  Destino = destino ? destino : "";
  return true;
}

}  // namespace

void TThreadWeb::Execute() {
  HTML.clear();
  TFallo fallo;
  std::string contexto = "ERROR al acceder a la URL: ";
  try {
    std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
    std::unique_ptr<curl_slist, LiberarLista> cabeceras(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
    if (!curl || !cabeceras) {
      fallo = {"EErrorWeb", "the HTTP client cannot be created"};
      contexto = "ERROR en el ThreadWeb: ";
    } else {
      TTransferencia t;
      t.Curl = curl.get();
      t.Peticion = FPeticion.get();
      t.Limite = FAjustes.LimiteRespuesta;
      t.TimeOut = TimeOut;
      CURL* c = curl.get();
      // NOSIGNAL keeps libcurl from using signals for its time-outs, which is needed on a worker
      // thread.
      curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
      curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
      // Redirects are followed by the loop below, so every hop passes DireccionPermitida, the
      // loopback rule and the origin test.
      curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");  // cookies kept for this request's redirects
      curl_easy_setopt(c, CURLOPT_USERAGENT, AgenteUsuario);
      curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TimeOut));
      // A server that sends a byte now and then cannot hold the worker for ever.
      curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeOut) * 4);
      curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
      curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!FAjustes.CertificadosCA.empty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, AlContextoTLS);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &FAjustes.CertificadosCA);
      }
      curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AlEscribir);
      curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
      curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, AlCabecera);
      curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
      curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, AlProgreso);
      curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

      std::string direccion = URL;
      // saltos counts redirects already followed: with MaximoSaltos 3 the first request and three
      // same-origin redirects are allowed, and a fourth 3xx with a Location is refused. A 3xx
      // without Location falls to the status check and fails as non-2xx.
      for (int saltos = 0;; ++saltos) {
        std::string motivo;
        if (!DireccionPermitida(direccion, motivo)) {
          fallo = {"EErrorWeb", motivo};
          break;
        }
        if (FAjustes.SoloEsteEquipo && !HostLoopback(HostURL(direccion))) {
          fallo = {"EErrorWeb", "this run only talks to a service on this computer"};
          break;
        }
        long estado = 0;
        std::string destino;
        if (!Pedir(c, t, direccion, estado, destino, fallo)) break;
        if (estado >= 300 && estado < 400 && !destino.empty()) {
          if (saltos >= MaximoSaltos || OrigenURL(destino) != OrigenURL(direccion)) {
            fallo = {"EErrorWeb", "redirect to " + URLParaLog(destino) + " refused"};
            break;
          }
          direccion = destino;
          continue;
        }
        if (estado < 200 || estado >= 300) {
          fallo = {"EErrorWeb", "HTTP status " + std::to_string(estado)};
          break;
        }
        HTML = std::move(t.Cuerpo);
        break;
      }
    }
  } catch (const std::exception& e) {
    // Exceptions raised while setting up or running become a logged failure instead of ending the
    // thread.
    fallo = {NombreClase(e), e.what()};
    contexto = "ERROR en el ThreadWeb: ";
  }
  if (!fallo.Clase.empty()) {
    HTML.clear();
    LogLine("ERROR " + fallo.Clase + " : " + fallo.Mensaje);
    // The URL is logged through URLParaLog so password values stay out of the log.
    LogLine(contexto + URLParaLog(URL), true);
  }
  // Terminar always runs, with an empty text on failure, so the request always ends.
  FPeticion->Terminar(HTML);
}
