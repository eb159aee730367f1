// Routers files as a fleet watch reads them. Beyond not crashing: a file the
// parser accepts, written back, reads back as the same routers; one it
// refuses is refused with the file's name first.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "RoutersFile.h"

namespace {

void Require(bool ACondition) {
  if (!ACondition)
    std::abort();
}

std::vector<TFleetRouter> WithoutLines(std::vector<TFleetRouter> ARouters) {
  for (TFleetRouter &Router : ARouters)
    Router.Line = 0;
  return ARouters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const std::string Text(reinterpret_cast<const char *>(AData), ASize);
  std::vector<TFleetRouter> Routers;
  try {
    Routers = ParseRoutersText(Text, "fleet.conf");
  } catch (const ERoutersFile &AError) {
    Require(std::string(AError.what()).starts_with("fleet.conf:"));
    return 0;
  }
  Require(!Routers.empty());
  for (const TFleetRouter &Router : Routers)
    Require(!Router.Host.empty() && !Router.User.empty() && Router.Line > 0);
  Require(WithoutLines(ParseRoutersText(RoutersText(Routers), "again.conf")) == WithoutLines(Routers));
  return 0;
}
