// P16-P17: BIP-2 demonstration.
#include "pages.h"

namespace biplab {

void ShowBip2TransmitStage() {}
void ShowBip2ReceiveStage() {}

}  // namespace biplab
