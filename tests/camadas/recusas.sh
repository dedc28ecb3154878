#!/usr/bin/env bash
# The layer check itself: in a scratch copy of the tree with one include
# planted at a time, each include a layer may not have is refused, in both
# forms and wherever it stands, and each one it may have passes.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
copia=$(mktemp -d /tmp/rh-camadas.XXXXXX)
trap 'rm -rf "$copia"' EXIT
mkdir -p "$copia/scripts"
cp "$raiz/scripts/verificar-camadas" "$copia/scripts/"
for pasta in src tests bench fuzz; do
  mkdir -p "$copia/$pasta"
done

falhas=0
# caso <expected: aceita|recusa> <file> <include line>
caso() {
  local esperado=$1 arquivo=$2 inclusao=$3
  mkdir -p "$(dirname "$copia/$arquivo")"
  printf '%s\n' "$inclusao" >"$copia/$arquivo"
  local obtido=aceita
  "$copia/scripts/verificar-camadas" >/dev/null 2>&1 || obtido=recusa
  rm -f "$copia/$arquivo"
  if [ "$obtido" != "$esperado" ]; then
    echo "esperado $esperado, obtido $obtido: $arquivo: $inclusao"
    falhas=1
  fi
}

caso recusa src/platform/db/X.cpp '#include "nucleo/TDM.h"'
caso recusa src/platform/db/X.cpp '#include <nucleo/TDM.h>'
caso recusa src/platform/db/X.cpp '#  include   <servants/cadastro/X.h>'
caso recusa src/platform/db/X.h '#include "../ui/Dialogos.h"'
caso recusa src/nucleo/X.cpp '#include <app/demo/Demo.h>'
caso recusa src/nucleo/X.cpp '#include "reports/base/X.h"'
caso recusa src/reports/base/X.cpp '#include <servants/cadastro/X.h>'
caso recusa src/reports/base/X.cpp '#include "app/principal/X.h"'
caso recusa src/app/X.cpp '#include "support/BancoDeTeste.h"'
caso recusa tests/platform/db/XTest.cpp '#include <nucleo/TDM.h>'
caso recusa tests/platform/db/XTest.cpp '#include "support/nucleo/TesteComContexto.h"'
caso recusa tests/support/X.cpp '#include "nucleo/TDM.h"'
caso recusa tests/nucleo/XTest.cpp '#include <servants/cadastro/X.h>'
caso recusa tests/support/nucleo/X.cpp '#include "app/demo/Demo.h"'
caso recusa tests/reports/XTest.cpp '#include "../support/BancoDeTeste.h"'
caso recusa bench/XBench.cpp '#include <support/BancoDeTeste.h>'
caso recusa bench/XBench.cpp '#include "../src/nucleo/TDM.h"'
caso recusa fuzz/X.cpp '#include "support/PdfTexto.h"'

caso aceita src/platform/db/X.cpp '#include <QString>'
caso aceita src/platform/db/X.cpp '#include "platform/erros/Erro.h"'
caso aceita src/nucleo/X.cpp '#include <platform/db/Conexao.h>'
caso aceita src/reports/base/X.cpp '#include "framework/cadastro/TMaster.h"'
caso aceita src/app/X.cpp '#include "reports/base/X.h"'
caso aceita tests/platform/db/XTest.cpp '#include "support/BancoDeTeste.h"'
caso aceita tests/nucleo/XTest.cpp '#include "support/nucleo/TesteComContexto.h"'
caso aceita tests/reports/XTest.cpp '#include "app/demo/Demo.h"'
caso aceita bench/XBench.cpp '#include "app/demo/Demo.h"'
caso aceita bench/XBench.cpp '#include "BancoDeBench.h"'

[ $falhas -eq 0 ] && echo "Camadas: a verificação recusa e aceita o que deve."
exit $falhas
