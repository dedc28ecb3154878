// This file composes many texts straight into value lists; plain QString
// concatenation keeps those expressions simple.
#undef QT_USE_QSTRINGBUILDER

#include "app/demo/Demo.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "app/demo/GeradorDemo.h"
#include "app/demo/InsercaoEmLote.h"
#include "nucleo/configuracao/OrganizacaoDemo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::app {

using db::Conexao;

// The demo's login accounts. The second field of each entry is 1000001 plus its position, the same
// NUMMATRIC that servidores() gives the servant at that position, and the last field is the PERFIL
// that autorizacoes() grants. servidores() also makes the second entry male and the others female,
// so the entries' order matters.
const QList<UsuarioDemo>& usuariosDemo() {
    static const QList<UsuarioDemo> l = {
        {QStringLiteral("A"), 1000001, QStringLiteral("admin123"),
         QStringLiteral("ANA PAULA CONCEIÇÃO MAGALHÃES"), 8},
        {QStringLiteral("U"), 1000002, QStringLiteral("usuario123"),
         QStringLiteral("JOÃO BATISTA ARAÚJO"), 1},
        {QStringLiteral("C"), 1000003, QStringLiteral("consulta123"),
         QStringLiteral("MÁRCIA GONÇALVES DE SÁ"), 2},
    };
    return l;
}

// Hashes a password as the lower-case hex MD5 of its Latin-1 bytes; the demo rows write it into
// SENHA. Any character above U+00FF is refused with ErroBanco before hashing, because toLatin1
// could not encode it: 'ç' (U+00E7) passes, '€' (U+20AC) throws.
QString digestoSenha(const QString& senha) {
    for (const QChar c : senha)
        if (c.unicode() > 0xFF)
            throw db::ErroBanco(QStringLiteral("A senha tem caracteres fora do conjunto aceito."));
    // For Latin-1 text the Windows-1252 bytes are the Latin-1 bytes, except
    // for 0x80-0x9F, which are control characters in Latin-1 and never typed.
    return QString::fromLatin1(
        QCryptographicHash::hash(senha.toLatin1(), QCryptographicHash::Md5).toHex());
}

namespace {

const QDate kReferencia = nucleo::dataReferenciaDemo();  // keeps it independent of the clock
const QString& kDominio = nucleo::organizacaoDemo().dominio;

// An invalid QVariant, passed for every column left empty in the rows below.
QVariant nulo() {
    return QVariant();
}

// Lower-case ASCII for logins and addresses: accents dropped, blanks out.
QString semAcentos(const QString& texto) {
    QString r;
    // Form D splits each accented letter into its base letter and a combining mark above U+007F,
    // so keeping only ASCII drops the marks: "josé.lima" becomes "jose.lima". A character with no
    // ASCII base letter is dropped whole.
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c != ' ') r += c;
    // Lowering after the filter also lowers the base letters left by upper-case accented ones, 'Ã'
    // giving 'a'.
    return r.toLower();
}

// ------------------------------------------------------------- fixed lists

struct Cidade {
    // Equals the entry's position plus one for every entry but the last, since unidadesESetores
    // and servidores reach a city with cidades().at(cod - 1).
    int cod;
    QString uf;
    QString nome;
    QString cep;  // first five digits of its postal codes
};

// Rows of GER_CIDADES; referencias() derives both MEC codes and the postal range of each from cod
// and cep. Entries 1 to 16 are in PA, and servidores() draws from them for 70% of birthplaces, 15%
// of homes and every dependent's city. The last entry is reached only through last().
const QList<Cidade>& cidades() {
    static const QList<Cidade> l = {
        {1, "PA", "ANANINDEUA", "67000"},
        {2, "PA", "BELÉM", "66000"},
        {3, "PA", "CASTANHAL", "68740"},
        {4, "PA", "MARABÁ", "68500"},
        {5, "PA", "SANTARÉM", "68005"},
        {6, "PA", "ALTAMIRA", "68370"},
        {7, "PA", "BRAGANÇA", "68600"},
        {8, "PA", "ABAETETUBA", "68440"},
        {9, "PA", "CAMETÁ", "68400"},
        {10, "PA", "PARAGOMINAS", "68625"},
        {11, "PA", "TUCURUÍ", "68455"},
        {12, "PA", "SÃO MIGUEL DO GUAMÁ", "68660"},
        {13, "PA", "CONCEIÇÃO DO ARAGUAIA", "68540"},
        {14, "PA", "ÓBIDOS", "68250"},
        {15, "PA", "SOURE", "68870"},
        {16, "PA", "MARITUBA", "67200"},
        {17, "MA", "SÃO LUÍS", "65000"},
        {18, "MA", "IMPERATRIZ", "65900"},
        {19, "AP", "MACAPÁ", "68900"},
        {20, "AM", "MANAUS", "69000"},
        {21, "CE", "FORTALEZA", "60000"},
        {22, "PE", "RECIFE", "50000"},
        {23, "BA", "SALVADOR", "40000"},
        {24, "SP", "SÃO PAULO", "01000"},
        {25, "RJ", "RIO DE JANEIRO", "20000"},
        {26, "MG", "BELO HORIZONTE", "30000"},
        {27, "DF", "BRASÍLIA", "70000"},
        {28, "GO", "GOIÂNIA", "74000"},
        {29, "PR", "CURITIBA", "80000"},
        {30, "RS", "PORTO ALEGRE", "90000"},
        {31, "SC", "FLORIANÓPOLIS", "88000"},
        {32, "PI", "TERESINA", "64000"},
        {33, "PB", "JOÃO PESSOA", "58000"},
        {34, "RN", "NATAL", "59000"},
        {35, "AL", "MACEIÓ", "57000"},
        {36, "SE", "ARACAJU", "49000"},
        {37, "ES", "VITÓRIA", "29000"},
        {38, "MT", "CUIABÁ", "78000"},
        {39, "MS", "CAMPO GRANDE", "79000"},
        {40, "TO", "PALMAS", "77000"},
        {41, "RO", "PORTO VELHO", "76800"},
        {42, "AC", "RIO BRANCO", "69900"},
        {43, "RR", "BOA VISTA", "69300"},
        {44, "FN", "FERNANDO DE NORONHA", "53990"},
        {45, "MG", "SÃO JOÃO DEL-REI", "36300"},
        {46, "SP", "RIBEIRÃO PRETO", "14000"},
        // More cities of every state, so addresses can be typed anywhere (the home
        // state, PA, most of all); the generator draws only from the first 46.
        {47, "PA", "BARCARENA", "68445"},
        {48, "PA", "BENEVIDES", "68795"},
        {49, "PA", "REDENÇÃO", "68550"},
        {50, "PA", "PARAUAPEBAS", "68515"},
        {51, "PA", "ITAITUBA", "68180"},
        {52, "PA", "BREVES", "68800"},
        {53, "PA", "SALINÓPOLIS", "68721"},
        {54, "PA", "VIGIA", "68780"},
        {55, "PA", "CAPANEMA", "68700"},
        {56, "PA", "TOMÉ-AÇU", "68680"},
        {57, "PA", "SANTA IZABEL DO PARÁ", "68790"},
        {58, "PA", "IGARAPÉ-MIRI", "68430"},
        {59, "AC", "CRUZEIRO DO SUL", "69980"},
        {60, "AC", "SENA MADUREIRA", "69940"},
        {61, "AL", "ARAPIRACA", "57300"},
        {62, "AL", "PALMEIRA DOS ÍNDIOS", "57600"},
        {63, "AM", "PARINTINS", "69150"},
        {64, "AM", "ITACOATIARA", "69100"},
        {65, "AP", "SANTANA", "68925"},
        {66, "AP", "OIAPOQUE", "68980"},
        {67, "BA", "FEIRA DE SANTANA", "44000"},
        {68, "BA", "VITÓRIA DA CONQUISTA", "45000"},
        {69, "CE", "JUAZEIRO DO NORTE", "63000"},
        {70, "CE", "SOBRAL", "62010"},
        {71, "DF", "TAGUATINGA", "72000"},
        {72, "DF", "CEILÂNDIA", "72200"},
        {73, "ES", "VILA VELHA", "29100"},
        {74, "ES", "SERRA", "29160"},
        {75, "GO", "ANÁPOLIS", "75000"},
        {76, "GO", "RIO VERDE", "75900"},
        {77, "MA", "CAXIAS", "65600"},
        {78, "MA", "TIMON", "65630"},
        {79, "MG", "UBERLÂNDIA", "38400"},
        {80, "MG", "JUIZ DE FORA", "36000"},
        {81, "MS", "DOURADOS", "79800"},
        {82, "MS", "CORUMBÁ", "79300"},
        {83, "MT", "RONDONÓPOLIS", "78700"},
        {84, "MT", "SINOP", "78550"},
        {85, "PB", "CAMPINA GRANDE", "58400"},
        {86, "PB", "PATOS", "58700"},
        {87, "PE", "CARUARU", "55000"},
        {88, "PE", "PETROLINA", "56300"},
        {89, "PI", "PARNAÍBA", "64200"},
        {90, "PI", "PICOS", "64600"},
        {91, "PR", "LONDRINA", "86000"},
        {92, "PR", "MARINGÁ", "87000"},
        {93, "RJ", "NITERÓI", "24000"},
        {94, "RJ", "PETRÓPOLIS", "25600"},
        {95, "RN", "MOSSORÓ", "59600"},
        {96, "RN", "PARNAMIRIM", "59140"},
        {97, "RO", "JI-PARANÁ", "76900"},
        {98, "RO", "ARIQUEMES", "76870"},
        {99, "RR", "RORAINÓPOLIS", "69373"},
        {100, "RR", "CARACARAÍ", "69360"},
        {101, "RS", "CAXIAS DO SUL", "95000"},
        {102, "RS", "PELOTAS", "96000"},
        {103, "SC", "JOINVILLE", "89200"},
        {104, "SC", "BLUMENAU", "89000"},
        {105, "SE", "LAGARTO", "49400"},
        {106, "SE", "ITABAIANA", "49500"},
        {107, "SP", "CAMPINAS", "13000"},
        {108, "SP", "SANTOS", "11000"},
        {109, "TO", "ARAGUAÍNA", "77800"},
        {110, "TO", "GURUPI", "77400"},
        // The code the servant form uses for a place of birth abroad.
        {5638, "EX", "EXTERIOR", "00000"},
    };
    return l;
}

// Rows of GER_ESTADOS, keyed by the two-letter code that cities, units and servants store in their
// state columns; the last entry's code has no city.
const QList<QPair<QString, QString>>& estados() {
    static const QList<QPair<QString, QString>> l = {
        {"AC", "ACRE"},
        {"AL", "ALAGOAS"},
        {"AM", "AMAZONAS"},
        {"AP", "AMAPÁ"},
        {"BA", "BAHIA"},
        {"CE", "CEARÁ"},
        {"DF", "DISTRITO FEDERAL"},
        {"ES", "ESPÍRITO SANTO"},
        {"FN", "FERNANDO DE NORONHA"},
        {"GO", "GOIÁS"},
        {"MA", "MARANHÃO"},
        {"MG", "MINAS GERAIS"},
        {"MS", "MATO GROSSO DO SUL"},
        {"MT", "MATO GROSSO"},
        {"PA", "PARÁ"},
        {"PB", "PARAÍBA"},
        {"PE", "PERNAMBUCO"},
        {"PI", "PIAUÍ"},
        {"PR", "PARANÁ"},
        {"RJ", "RIO DE JANEIRO"},
        {"RN", "RIO GRANDE DO NORTE"},
        {"RO", "RONDÔNIA"},
        {"RR", "RORAIMA"},
        {"RS", "RIO GRANDE DO SUL"},
        {"SC", "SANTA CATARINA"},
        {"SE", "SERGIPE"},
        {"SP", "SÃO PAULO"},
        {"TO", "TOCANTINS"},
        {"--", "NÃO INFORMADO"},
    };
    return l;
}

struct Pais {
    // Written as CODPAIS; every national servant gets the first entry's code, 56.
    int cod;
    QString nome;
    // Written as CODPAIS_MEC.
    int mec;
    QString cidade;  // a city of birth for foreigners
};

// The first entry must stay the home country: servidores() takes at(0) for every national and
// draws foreigners only from positions 1 onward. The CODPAIS values of instituicoes() refer to
// these codes.
const QList<Pais>& paises() {
    static const QList<Pais> l = {
        {56, "BRASIL", 10, "BRASÍLIA"},      {10, "ARGENTINA", 63, "BUENOS AIRES"},
        {20, "PORTUGAL", 607, "LISBOA"},     {30, "ESPANHA", 245, "MADRI"},
        {40, "FRANÇA", 275, "PARIS"},        {50, "ITÁLIA", 386, "ROMA"},
        {60, "ALEMANHA", 23, "BERLIM"},      {70, "ESTADOS UNIDOS", 249, "NOVA IORQUE"},
        {80, "JAPÃO", 399, "TÓQUIO"},        {90, "CHILE", 158, "SANTIAGO"},
        {100, "URUGUAI", 845, "MONTEVIDÉU"}, {110, "PARAGUAI", 586, "ASSUNÇÃO"},
        {120, "BOLÍVIA", 97, "LA PAZ"},      {130, "PERU", 589, "LIMA"},
        {140, "COLÔMBIA", 169, "BOGOTÁ"},    {150, "ANGOLA", 40, "LUANDA"},
        {160, "MOÇAMBIQUE", 505, "MAPUTO"},  {170, "CABO VERDE", 127, "PRAIA"},
    };
    return l;
}

// CODORGAOEMISSOR is the position plus one, 1 to 10. servidores() draws a code in that range and
// reads its sigla back with at(code - 1).
const QList<QPair<QString, QString>>& orgaosEmissores() {
    static const QList<QPair<QString, QString>> l = {
        {"SSP", "SECRETARIA DE SEGURANÇA PÚBLICA"},
        {"PC", "POLÍCIA CIVIL"},
        {"DETRAN", "DEPARTAMENTO DE TRÂNSITO"},
        {"IFP", "INSTITUTO FÉLIX PACHECO"},
        {"DPF", "DEPARTAMENTO DE POLÍCIA FEDERAL"},
        {"MEX", "MINISTÉRIO DO EXÉRCITO"},
        {"CREA", "CONSELHO REGIONAL DE ENGENHARIA E AGRONOMIA"},
        {"OAB", "ORDEM DOS ADVOGADOS DO BRASIL"},
        {"CRM", "CONSELHO REGIONAL DE MEDICINA"},
        {"SEGUP", "SECRETARIA DE SEGURANÇA PÚBLICA DO PARÁ"},
    };
    return l;
}

// Codes 1 to 10 by position, each with 100 plus its code as CODLOGRADOUROMEC. servidores() draws
// CODTIPOLOGRADOURO from the same range.
const QStringList& tiposLogradouro() {
    static const QStringList l = {"RUA",     "AVENIDA", "TRAVESSA", "PASSAGEM", "ALAMEDA",
                                  "RODOVIA", "ESTRADA", "PRAÇA",    "VILA",     "CONJUNTO"};
    return l;
}

// Code, description: the situations the program tests and a few more.
const QList<QPair<QString, QString>>& situacoes() {
    // Every code servidores() writes is here: A, B and each code of outrasSituacoes. So are the
    // codes chefias() and alteracoesDemo test for.
    static const QList<QPair<QString, QString>> l = {
        {"A", "ATIVO"},
        {"B", "FALECIDO - INSTITUIDOR DE PENSÃO"},
        {"C", "CEDIDO"},
        {"E", "EXONERADO"},
        {"F", "DESLIGADO"},
        {"I", "APOSENTADO"},
        {"L", "LICENCIADO"},
        {"R", "REDISTRIBUÍDO"},
        {"T", "EM EXERCÍCIO PROVISÓRIO"},
        {"7", "VACÂNCIA POR POSSE EM OUTRO CARGO"},
        // Situations whose choice fills the servant form's Cedido or exit reason.
        {"3", "REQUISITADO"},
        {"8", "COLABORAÇÃO TÉCNICA"},
        {"H", "FALECIDO"},
        {"Q", "APOSENTADO POR INVALIDEZ"},
        {"S", "CEDIDO PARA OUTRO ÓRGÃO"},
    };
    return l;
}

struct Cargo {
    QString descricao;
    int codigo;
    // Sends the entry's code to m_cargosDocentes or m_cargosTecnicos in referencias(); the first
    // four entries are the teaching ones, CODCARGO 1 to 4.
    bool docente;
};

// CODCARGO is the position plus one and CODIGO the second field. servidores() gives category S the
// teaching entry at CODCARGO 2 and category R the one at 3. Every other non-T category gets
// CODCARGO 1, and technicians a random non-teaching code.
const QList<Cargo>& cargos() {
    static const QList<Cargo> l = {
        {"PROFESSOR EBTT", 707001, true},
        {"PROFESSOR SUBSTITUTO", 707002, true},
        {"PROFESSOR TEMPORÁRIO", 707003, true},
        {"PROFESSOR VISITANTE", 707004, true},
        {"ASSISTENTE EM ADMINISTRAÇÃO", 701200, false},
        {"AUXILIAR EM ADMINISTRAÇÃO", 701405, false},
        {"TÉCNICO EM ASSUNTOS EDUCACIONAIS", 701079, false},
        {"PEDAGOGO", 701058, false},
        {"BIBLIOTECÁRIO-DOCUMENTALISTA", 701010, false},
        {"TÉCNICO DE LABORATÓRIO", 701244, false},
        {"TÉCNICO EM CONTABILIDADE", 701224, false},
        {"ANALISTA DE TECNOLOGIA DA INFORMAÇÃO", 701062, false},
        {"TÉCNICO DE TECNOLOGIA DA INFORMAÇÃO", 701226, false},
        {"CONTADOR", 701015, false},
        {"ADMINISTRADOR", 701001, false},
        {"PSICÓLOGO", 701060, false},
        {"ASSISTENTE SOCIAL", 701006, false},
        {"MÉDICO", 701047, false},
        {"ENFERMEIRO", 701029, false},
        {"AUXILIAR DE BIBLIOTECA", 701403, false},
        {"ASSISTENTE DE ALUNOS", 701403, false},
        {"MOTORISTA", 701445, false},
    };
    return l;
}

// Codes 1 to 8 by position, inserted through codigoDescricao in referencias().
const QStringList& licencas() {
    static const QStringList l = {"LICENÇA PARA TRATAMENTO DE SAÚDE",
                                  "LICENÇA À GESTANTE",
                                  "LICENÇA PATERNIDADE",
                                  "LICENÇA PARA CAPACITAÇÃO",
                                  "LICENÇA PARA TRATAR DE INTERESSES PARTICULARES",
                                  "LICENÇA POR MOTIVO DE DOENÇA EM PESSOA DA FAMÍLIA",
                                  "LICENÇA PARA ATIVIDADE POLÍTICA",
                                  "LICENÇA PARA O SERVIÇO MILITAR"};
    return l;
}

// Each entry is a description and the TIPOPROCESSO_RH flag, S or N; the codes are positions plus
// one.
const QList<QPair<QString, QString>>& tiposProcesso() {
    static const QList<QPair<QString, QString>> l = {
        {"APOSENTADORIA", "S"},
        {"PROGRESSÃO FUNCIONAL", "S"},
        {"AUXÍLIO TRANSPORTE", "S"},
        {"LICENÇA CAPACITAÇÃO", "S"},
        {"ADICIONAL DE INSALUBRIDADE", "S"},
        {"REDISTRIBUIÇÃO", "S"},
        {"RECONHECIMENTO DE SABERES", "S"},
        {"AFASTAMENTO PÓS-GRADUAÇÃO", "S"},
        {"COMPRAS E LICITAÇÕES", "N"},
        {"DIÁRIAS E PASSAGENS", "N"},
    };
    return l;
}

// Codes 1 to 6 by position. 60% of servants get one drawn from that range as CODPLANOSAUDE.
const QStringList& planosSaude() {
    static const QStringList l = {"GEAP AUTOGESTÃO EM SAÚDE", "UNIMED BELÉM", "BRADESCO SAÚDE",
                                  "AMIL ASSISTÊNCIA MÉDICA",  "HAPVIDA",      "SULAMÉRICA SAÚDE"};
    return l;
}

struct Ies {
    QString nome, sigla, tipo;
    // pais is a paises() code; mec 0 is written as NULL by referencias().
    int pais, mec;
};

// The fourth entry takes the demo organisation's own name and acronym, so that row follows
// whatever organizacaoDemo() returns. CODIES is the position plus one.
const QList<Ies>& instituicoes() {
    static const QList<Ies> l = {
        {"UNIVERSIDADE FEDERAL DO PARÁ", "UFPA", "Graduação", 56, 569},
        {"UNIVERSIDADE DO ESTADO DO PARÁ", "UEPA", "Graduação", 56, 1140},
        {"UNIVERSIDADE FEDERAL RURAL DA AMAZÔNIA", "UFRA", "Graduação", 56, 590},
        {nucleo::organizacaoDemo().nome, nucleo::organizacaoDemo().sigla, "Graduação", 56, 1813},
        {"UNIVERSIDADE DE SÃO PAULO", "USP", "Pós-Graduação", 56, 67},
        {"UNIVERSIDADE ESTADUAL DE CAMPINAS", "UNICAMP", "Pós-Graduação", 56, 2},
        {"UNIVERSIDADE FEDERAL DE MINAS GERAIS", "UFMG", "Pós-Graduação", 56, 575},
        {"UNIVERSIDADE DE LISBOA", "ULISBOA", "Estrangeiro", 20, 0},
        {"UNIVERSIDAD DE BUENOS AIRES", "UBA", "Estrangeiro", 10, 0},
        {"ESCOLA ESTADUAL DE ENSINO MÉDIO PAES DE CARVALHO", "EEEMPC", "Ensino Médio", 56, 0},
    };
    return l;
}

// Codes 1 to 14 by position, through codigoDescricao.
const QStringList& formacoes() {
    static const QStringList l = {"LICENCIATURA EM MATEMÁTICA",
                                  "BACHARELADO EM ADMINISTRAÇÃO",
                                  "ENGENHARIA CIVIL",
                                  "CIÊNCIA DA COMPUTAÇÃO",
                                  "PEDAGOGIA",
                                  "LETRAS - LÍNGUA PORTUGUESA",
                                  "LICENCIATURA EM FÍSICA",
                                  "LICENCIATURA EM QUÍMICA",
                                  "HISTÓRIA",
                                  "GEOGRAFIA",
                                  "DIREITO",
                                  "CIÊNCIAS CONTÁBEIS",
                                  "ENGENHARIA ELÉTRICA",
                                  "AGRONOMIA"};
    return l;
}

// Codes are positions plus one, so the draws in servidores() read as levels. Non-technicians get 6
// to 9, ESPECIALIZAÇÃO to PÓS-DOUTORADO. Technicians get 3 to 8, ENSINO MÉDIO to DOUTORADO.
const QStringList& escolaridades() {
    // In ascending order: ORDEM follows the position.
    static const QStringList l = {"ENSINO FUNDAMENTAL INCOMPLETO",
                                  "ENSINO FUNDAMENTAL",
                                  "ENSINO MÉDIO",
                                  "ENSINO SUPERIOR",
                                  "APERFEIÇOAMENTO",
                                  "ESPECIALIZAÇÃO",
                                  "MESTRADO",
                                  "DOUTORADO",
                                  "PÓS-DOUTORADO"};
    return l;
}

// Codes 1 to 6 by position, through codigoDescricao.
const QStringList& especializacoes() {
    static const QStringList l = {"GESTÃO PÚBLICA",
                                  "EDUCAÇÃO PROFISSIONAL E TECNOLÓGICA",
                                  "DOCÊNCIA DO ENSINO SUPERIOR",
                                  "SEGURANÇA DA INFORMAÇÃO",
                                  "EDUCAÇÃO DE JOVENS E ADULTOS",
                                  "ENGENHARIA DE SOFTWARE"};
    return l;
}

// ------------------------------------------------------------- campuses and sectors

struct Campus {
    // Written as CODUNIDADE. Code 8 is treated as the rectorate throughout this file, for its unit
    // name, web host, e-mail settings and sector chart.
    int cod;
    QString sigla;
    QString curta;  // for sector identifiers
    // A cidades() code, read back with cidades().at(codCidade - 1).
    int codCidade;
    QString bairro;
    QString endereco;
    int peso;  // share of the servants
};

const QList<Campus>& campi() {
    static const QList<Campus> l = {
        {1, "BELÉM", "BEL", 2, "MARCO", "AVENIDA ALMIRANTE BARROSO, 1155", 30},
        {2, "CASTANHAL", "CAS", 3, "SAUDADE", "RODOVIA BR-316, KM 63", 14},
        {3, "MARABÁ", "MAB", 4, "NOVA MARABÁ", "FOLHA 22, QUADRA ESPECIAL, LOTE ESPECIAL", 14},
        {4, "SANTARÉM", "STM", 5, "SALÉ", "AVENIDA MARECHAL CASTELO BRANCO, 621", 12},
        {5, "ALTAMIRA", "ALT", 6, "PREMEM", "RUA JOSÉ PORFÍRIO, 30", 10},
        {6, "BRAGANÇA", "BRA", 7, "VILA SINHÁ", "RUA DA ESCOLA AGRÍCOLA, S/N", 10},
        {8, "REITORIA", "REI", 2, "NAZARÉ", "AVENIDA JOÃO PAULO II, 514", 10},
    };
    return l;
}

struct ModeloSetor {
    // Chart code with its final dot, such as "1.2.1.". It is empty for a sector outside the chart,
    // which gets no NIVEL, no parent and no head in chefias().
    QString nivel;
    QString nome;
    QString sigla;
    // An empty denominacao or funcao is written as NULL.
    QString denominacao;
    QString funcao;
};

// The sectors of a campus. Codes are written as stored, with the final stop.
const QList<ModeloSetor>& setoresDeCampus() {
    // Each chart entry's parent, its code without the last component, must appear earlier in this
    // list, because unidadesESetores resolves the parent from the rows already added. The CEAD
    // sigla alone marks the closed sector. The 18 entries fix how many CODSETOR values each campus
    // takes, which is how codReitoria is counted.
    static const QList<ModeloSetor> l = {
        {"1.", "DIREÇÃO GERAL", "DG", "DIRETOR GERAL", "CD-2"},
        {"1.1.", "GABINETE DA DIREÇÃO GERAL", "GAB", "CHEFE DE GABINETE", "FG-1"},
        {"1.2.", "DIRETORIA DE ENSINO", "DEN", "DIRETOR DE ENSINO", "CD-3"},
        {"1.2.1.", "COORDENAÇÃO DE CURSOS TÉCNICOS", "CCT", "COORDENADOR DE CURSOS TÉCNICOS",
         "FG-2"},
        {"1.2.2.", "COORDENAÇÃO DE REGISTROS ACADÊMICOS", "CRA",
         "COORDENADOR DE REGISTROS ACADÊMICOS", "FG-2"},
        {"1.2.3.", "BIBLIOTECA", "BIB", "COORDENADOR DA BIBLIOTECA", "FG-3"},
        {"1.2.4.", "COORDENAÇÃO PEDAGÓGICA", "CPED", "COORDENADOR PEDAGÓGICO", "FG-2"},
        {"1.3.", "DIRETORIA DE ADMINISTRAÇÃO E PLANEJAMENTO", "DAP", "DIRETOR DE ADMINISTRAÇÃO",
         "CD-3"},
        {"1.3.1.", "COORDENAÇÃO DE GESTÃO DE PESSOAS", "CGP", "COORDENADOR DE GESTÃO DE PESSOAS",
         "FG-2"},
        {"1.3.2.", "COORDENAÇÃO DE ORÇAMENTO E FINANÇAS", "COF",
         "COORDENADOR DE ORÇAMENTO E FINANÇAS", "FG-2"},
        {"1.3.3.", "COORDENAÇÃO DE MATERIAL E PATRIMÔNIO", "CMP",
         "COORDENADOR DE MATERIAL E PATRIMÔNIO", "FG-2"},
        {"1.3.3.1.", "ALMOXARIFADO", "ALM", "CHEFE DO ALMOXARIFADO", "FG-4"},
        {"1.4.", "DIRETORIA DE PESQUISA, PÓS-GRADUAÇÃO E INOVAÇÃO", "DPI", "DIRETOR DE PESQUISA",
         "CD-4"},
        {"1.5.", "DIRETORIA DE EXTENSÃO", "DEX", "DIRETOR DE EXTENSÃO", "CD-4"},
        {"1.10.", "COORDENAÇÃO DE TECNOLOGIA DA INFORMAÇÃO", "CTI",
         "COORDENADOR DE TECNOLOGIA DA INFORMAÇÃO", "FG-2"},
        // Closed, still in the chart.
        {"1.6.", "COORDENAÇÃO DE EDUCAÇÃO A DISTÂNCIA", "CEAD",
         "COORDENADOR DE EDUCAÇÃO A DISTÂNCIA", "FG-2"},
        // Outside the chart.
        {"", "PROTOCOLO GERAL", "PROT", "", ""},
        {"", "SALA DOS PROFESSORES", "SPROF", "", ""},
    };
    return l;
}

// Codes here keep no campus prefix. The "1." row is the root that every campus direction is linked
// to after the sector batch.
const QList<ModeloSetor>& setoresDaReitoria() {
    static const QList<ModeloSetor> l = {
        {"1.", "REITORIA", "REIT", "REITOR", "CD-1"},
        {"1.1.", "GABINETE DA REITORIA", "GAB", "CHEFE DE GABINETE", "CD-3"},
        {"1.2.", "PRÓ-REITORIA DE ENSINO", "PROEN", "PRÓ-REITOR DE ENSINO", "CD-2"},
        {"1.2.1.", "DIRETORIA DE POLÍTICAS EDUCACIONAIS", "DPE",
         "DIRETOR DE POLÍTICAS EDUCACIONAIS", "CD-4"},
        {"1.3.", "PRÓ-REITORIA DE ADMINISTRAÇÃO", "PROAD", "PRÓ-REITOR DE ADMINISTRAÇÃO", "CD-2"},
        {"1.3.1.", "DIRETORIA DE GESTÃO DE PESSOAS", "DGP", "DIRETOR DE GESTÃO DE PESSOAS", "CD-3"},
        {"1.3.1.1.", "COORDENAÇÃO DE CADASTRO E PAGAMENTO", "CCP",
         "COORDENADOR DE CADASTRO E PAGAMENTO", "FG-1"},
        {"1.3.1.2.", "COORDENAÇÃO DE SAÚDE DO SERVIDOR", "CSS", "COORDENADOR DE SAÚDE DO SERVIDOR",
         "FG-1"},
        {"1.4.", "PRÓ-REITORIA DE PESQUISA E PÓS-GRADUAÇÃO", "PROPPG", "PRÓ-REITOR DE PESQUISA",
         "CD-2"},
        {"1.5.", "PRÓ-REITORIA DE EXTENSÃO", "PROEX", "PRÓ-REITOR DE EXTENSÃO", "CD-2"},
        {"1.10.", "AUDITORIA INTERNA", "AUDIN", "AUDITOR-CHEFE", "CD-4"},
        {"", "OUVIDORIA", "OUV", "", ""},
    };
    return l;
}

// ------------------------------------------------------------- names

const QStringList& nomesFemininos() {
    // First-name pool for women in nomePessoa and for daughters in servidores().
    static const QStringList l = {
        "MARIA",    "ANA",      "FRANCISCA", "ANTÔNIA",   "ADRIANA",   "JULIANA", "MÁRCIA",
        "FERNANDA", "PATRÍCIA", "ALINE",     "SANDRA",    "CAMILA",    "AMANDA",  "BRUNA",
        "JÉSSICA",  "LETÍCIA",  "JÚLIA",     "LUCIANA",   "VANESSA",   "MARIANA", "GABRIELA",
        "VERA",     "CLÁUDIA",  "SÔNIA",     "ÂNGELA",    "CONCEIÇÃO", "LÚCIA",   "TEREZINHA",
        "RAIMUNDA", "GLÓRIA",   "IRACEMA",   "BEATRIZ",   "LARISSA",   "DÉBORA",  "MÔNICA",
        "FÁTIMA",   "INÊS",     "SIMONE",    "ROSÂNGELA", "ELIANE",    "NAZARÉ",  "ODETE",
        "LÍVIA",    "CÉLIA"};
    return l;
}

// First-name pool for men in nomePessoa and for sons in servidores().
const QStringList& nomesMasculinos() {
    static const QStringList l = {
        "JOSÉ",    "JOÃO",    "ANTÔNIO",  "FRANCISCO", "CARLOS",  "PAULO",     "PEDRO",   "LUCAS",
        "LUIZ",    "MARCOS",  "LUÍS",     "GABRIEL",   "RAFAEL",  "DANIEL",    "MARCELO", "BRUNO",
        "EDUARDO", "FELIPE",  "RAIMUNDO", "RODRIGO",   "MANOEL",  "SEBASTIÃO", "FÁBIO",   "ANDRÉ",
        "CÉSAR",   "MÁRIO",   "SÉRGIO",   "VÍTOR",     "JOAQUIM", "BENEDITO",  "ROGÉRIO", "HÉLIO",
        "OTÁVIO",  "CLÁUDIO", "VINÍCIUS", "NATANAEL",  "IVAN",    "JÚLIO",     "GUSTAVO", "THIAGO",
        "ÍTALO",   "CAETANO", "ALOÍSIO",  "GONÇALO"};
    return l;
}

// nomePessoa may prefix a surname with DA or DOS. Children instead take the last word of their
// parent's name as surname.
const QStringList& sobrenomes() {
    static const QStringList l = {
        "SILVA",     "SANTOS",     "OLIVEIRA",  "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",
        "PEREIRA",   "LIMA",       "GOMES",     "COSTA",     "RIBEIRO",   "MARTINS",  "CARVALHO",
        "ALMEIDA",   "LOPES",      "SOARES",    "FERNANDES", "VIEIRA",    "BARBOSA",  "ROCHA",
        "DIAS",      "NASCIMENTO", "ANDRADE",   "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",
        "MENDES",    "FREITAS",    "CARDOSO",   "RAMOS",     "GONÇALVES", "SANTANA",  "TEIXEIRA",
        "ARAÚJO",    "MAGALHÃES",  "CONCEIÇÃO", "ASSUNÇÃO",  "BRANDÃO",   "ROMÃO",    "SIMÕES",
        "GUIMARÃES", "FALCÃO",     "LEÃO",      "MONTEIRO",  "PINHEIRO",  "QUEIRÓS",  "TAVARES",
        "BATISTA",   "FONSECA",    "SEABRA",    "ARANHA",    "MIRANDA",   "PIMENTEL", "SAMPAIO",
        "AMORIM",    "BRAGA",      "CORRÊA",    "SÁ"};
    return l;
}

// Street names, joined in servidores() to a house number from 10 to 3999 for ENDERECO.
const QStringList& logradouros() {
    static const QStringList l = {"GOVERNADOR JOSÉ MALCHER",
                                  "NAZARÉ",
                                  "CONSELHEIRO FURTADO",
                                  "GENERALÍSSIMO DEODORO",
                                  "SERZEDELO CORRÊA",
                                  "DOS MUNDURUCUS",
                                  "BRAZ DE AGUIAR",
                                  "PADRE EUTÍQUIO",
                                  "BERNAL DO COUTO",
                                  "ALCINDO CACELA",
                                  "DOM ROMUALDO DE SEIXAS",
                                  "ROSA DANIN",
                                  "DUQUE DE CAXIAS",
                                  "MAGALHÃES BARATA",
                                  "SÃO JERÔNIMO",
                                  "JOÃO BALBI",
                                  "ANTÔNIO BARRETO",
                                  "BOAVENTURA DA SILVA",
                                  "TAMOIOS",
                                  "DOS PARIQUIS"};
    return l;
}

// Neighbourhoods drawn for the servants' BAIRRO, whatever their city.
const QStringList& bairros() {
    static const QStringList l = {
        "NAZARÉ",  "UMARIZAL",       "BATISTA CAMPOS", "MARCO",    "PEDREIRA",   "GUAMÁ",
        "CENTRO",  "JARDIM AMÉRICA", "SÃO BRÁS",       "CREMAÇÃO", "TELÉGRAFO",  "SACRAMENTA",
        "JURUNAS", "CONDOR",         "FÁTIMA",         "SOUZA",    "CIDADE NOVA"};
    return l;
}

// ------------------------------------------------------------- the fill

struct SetorDemo {
    // In-memory copy of each sector row, kept in m_setores in CODSETOR order. Assignments and
    // chefias() pick sectors from it without querying the database.
    qlonglong cod;
    int campus;  // CODUNIDADE
    bool ativo;
    bool noOrganograma;
    QString denominacao;
};

// In-memory copy of the servant fields chefias() needs: campus, situation, category and admission.
struct ServidorDemo {
    qlonglong cod;
    int campus;
    QString situacao;
    QString categoria;
    QDate admissao;
};

// Writes the demo rows table by table, its steps sharing state and run in a fixed order.
// referencias() fills the cargo lists and unidadesESetores() the sector lists that servidores()
// draws from; chefias() reads the servants servidores() kept. Every random value comes from m_g,
// seeded once, so one seed gives the same data and each added draw shifts every value after it.
class Preenchedor {
public:
    Preenchedor(Conexao& c, quint64 semente) : m_c(c), m_g(semente) {}

    void referencias();
    void unidadesESetores();
    void servidores(int quantidade);
    void chefias();
    void aplicacao();
    void autorizacoes();
    void ajustarGeradores();

private:
    QString nomePessoa(bool feminino, int sobrenomesQtd = 2);
    QString cpf(quint32 indice, quint32 deslocamento);
    QString telefone(bool celular);

    // Held by reference, not owned: the caller's connection must outlive the filler.
    Conexao& m_c;
    GeradorDemo m_g;
    std::vector<SetorDemo> m_setores;
    // Campus code to positions in m_setores (not CODSETOR values) of that campus's open sectors.
    QHash<int, std::vector<size_t>> m_setoresAtivosPorCampus;
    std::vector<ServidorDemo> m_servidores;
    QList<int> m_cargosDocentes, m_cargosTecnicos;  // CODCARGO values
};

// Inserts every fixed list into its table. Each list gets its own InsercaoEmLote, closed by
// concluir() before the next one is opened. Codes not given in the lists are positions counted
// from 1, which the range draws in servidores() rely on.
void Preenchedor::referencias() {
    {
        InsercaoEmLote t(m_c, "GER_PAISES", {"CODPAIS", "NOME", "CODPAIS_MEC"});
        for (const auto& p : paises()) t.adicionar({p.cod, p.nome, p.mec});
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "GER_ESTADOS", {"SIGLAESTADO", "NOME"});
        for (const auto& e : estados()) t.adicionar({e.first, e.second});
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "GER_CIDADES",
                         {"CODCIDADES", "SIGLAESTADO", "CIDADE", "CODMUN_MEC", "CODMUNIC_MEC",
                          "CEPINI", "CEPFIM"});
        for (const auto& c : cidades()) {
            // Both MEC columns get the same number derived from the code: city 2 gives 1500000 + 2
            // × 37 = 1500074.
            const QString mec = QString::number(1500000 + c.cod * 37);
            // The postal range runs from the five digits plus 000 to their first three digits plus
            // 99999: "66000" gives 66000000 to 66099999.
            t.adicionar({c.cod, c.uf, c.nome, mec, mec, c.cep + "000", c.cep.left(3) + "99999"});
        }
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "GER_ORGAOSEMISSORES", {"CODORGAOEMISSOR", "SIGLA", "NOME"});
        int i = 0;
        for (const auto& o : orgaosEmissores()) t.adicionar({++i, o.first, o.second});
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "GER_TIPOLOGRADOUROS",
                         {"CODTIPOLOGRADOURO", "NOME", "CODLOGRADOUROMEC"});
        int i = 0;
        for (const auto& n : tiposLogradouro()) {
            ++i;
            t.adicionar({i, n, 100 + i});
        }
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "RECH_SITUACAOSERVIDORES", {"CODSITUACAO", "DESCRICAO"});
        for (const auto& s : situacoes()) t.adicionar({s.first, s.second});
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "RECH_CARGOS", {"CODCARGO", "DESCRICAO", "CODIGO"});
        int i = 0;
        for (const auto& c : cargos()) {
            // CODCARGO is the position, and the same number goes into m_cargosDocentes or
            // m_cargosTecnicos, so those lists hold database codes.
            t.adicionar({++i, c.descricao, c.codigo});
            (c.docente ? m_cargosDocentes : m_cargosTecnicos) << i;
        }
        t.concluir();
    }
    // Writes one list as codes 1, 2, ... with a single description column; used for the four lists
    // below.
    auto codigoDescricao = [&](const QString& tabela, const QString& chave, const QString& coluna,
                               const QStringList& valores) {
        InsercaoEmLote t(m_c, tabela, {chave, coluna});
        int i = 0;
        for (const auto& v : valores) t.adicionar({++i, v});
        t.concluir();
    };
    codigoDescricao("RECH_LICENCAS", "CODLICENCA", "DESCLICENCA", licencas());
    codigoDescricao("RECH_PLANOSSAUDE", "CODPLANOSAUDE", "NOMEPLANO", planosSaude());
    codigoDescricao("RECH_FORMACOES", "CODFORMACAO", "DESCRICAO", formacoes());
    codigoDescricao("RECH_ESPECIALIZACOES", "CODESPECIALIZACAO", "DESCRICAO", especializacoes());
    {
        InsercaoEmLote t(m_c, "VORK_TIPOPROCESSOS",
                         {"CODTIPOPROCESSO", "DESCRICAO", "TIPOPROCESSO_RH"});
        int i = 0;
        for (const auto& p : tiposProcesso()) t.adicionar({++i, p.first, p.second});
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "RECH_ESCOLARIDADES", {"CODESCOLARIDADE", "DESCRICAO", "ORDEM"});
        int i = 0;
        for (const auto& e : escolaridades()) {
            ++i;
            t.adicionar({i, e, i});
        }
        t.concluir();
    }
    {
        InsercaoEmLote t(m_c, "GER_IES", {"CODIES", "CODPAIS", "NOME", "TIPO", "CODMEC", "SIGLA"});
        int i = 0;
        // A MEC code of 0 in the list means none and is stored as NULL.
        for (const auto& e : instituicoes())
            t.adicionar(
                {++i, e.pais, e.nome, e.tipo, e.mec == 0 ? nulo() : QVariant(e.mec), e.sigla});
        t.concluir();
    }
}

// Inserts one VORK_UNIDADES row per campus, then every sector with CODSETOR numbered from 1 in
// campus order. Each sector is remembered in m_setores and m_setoresAtivosPorCampus for the later
// steps. The campus directions get their parent by an UPDATE after the sector batch, once the
// rectorate's row exists.
void Preenchedor::unidadesESetores() {
    InsercaoEmLote u(m_c, "VORK_UNIDADES",
                     {"CODUNIDADE",
                      "NOME",
                      "SIGLA",
                      "NOMERESUMIDO",
                      "NOMEMINISTERIO",
                      "NOMESECRETARIA",
                      "ENDERECO",
                      "BAIRRO",
                      "CEP",
                      "CIDADE",
                      "ESTADO",
                      "TELEFONE",
                      "FAX",
                      "URL",
                      "COD_INSTITUICAO_QACADEMICO",
                      "COD_DEPARTAMENTO_QACADEMICO",
                      "EMAIL_DOMINIO",
                      "EMAIL_SERVIDOR_SMTP",
                      "EMAIL_PORTA_SMTP",
                      "EMAIL_TIPO_AUTENTICACAO"});
    for (const auto& k : campi()) {
        // Reaching the city by position works because the codes of cidades() up to 110 equal their
        // position plus one.
        const Cidade& cid = cidades().at(k.codCidade - 1);
        const bool reitoria = k.cod == 8;
        const nucleo::OrganizacaoDemo& organizacao = nucleo::organizacaoDemo();
        const QString nome =
            organizacao.nome + (reitoria ? QStringLiteral(" - REITORIA") : " - CAMPUS " + k.sigla);
        // Phone and fax come from the campus code: campus 1 gets exchange 11 with number 1000 +
        // 111 = 1111, and the fax 1112.
        const QString fone = QStringLiteral("(91) 32%1-%2").arg(10 + k.cod).arg(1000 + k.cod * 111);
        const QString fax = QStringLiteral("(91) 32%1-%2").arg(10 + k.cod).arg(1001 + k.cod * 111);
        // The postal code is the city's five digits, a dash and 100 + 7 × cod padded to three
        // digits: campus 1 ends in 107, the rectorate (8) in 156. Only the rectorate gets the www
        // host and the three SMTP columns; on the campuses these are NULL.
        u.adicionar(
            {k.cod,
             nome,
             k.sigla,
             organizacao.sigla + " " + k.sigla,
             organizacao.ministerio,
             organizacao.secretaria,
             k.endereco,
             k.bairro,
             cid.cep + QStringLiteral("-%1").arg(100 + k.cod * 7, 3, 10, QChar('0')),
             cid.nome,
             cid.uf,
             fone,
             fax,
             "https://" + (reitoria ? QStringLiteral("www") : k.curta.toLower()) + "." + kDominio,
             100 + k.cod,
             200 + k.cod,
             kDominio,
             reitoria ? QVariant(QStringLiteral("smtp.") + kDominio) : nulo(),
             reitoria ? QVariant(QStringLiteral("587")) : nulo(),
             reitoria ? QVariant(QStringLiteral("Simple Login")) : nulo()});
    }
    u.concluir();

    InsercaoEmLote s(m_c, "VORK_SETORES",
                     {"CODSETOR", "IDENTSETOR", "DESCRICAO", "DATAINCLUSAO", "DATAEXCLUSAO",
                      "SITUACAO", "PERTENCE", "NIVEL", "RAMAL", "SALA", "EMAIL", "CODUNIDADE",
                      "CODSETORSUBOR", "DENOMINACAO", "CODFUNCAO"});
    // One chart for the whole organisation: the rectorate is "1.", and each
    // campus's direction hangs under it as "1.11.", "1.12.", ... with its
    // sectors below ("1.11.2.3."), so that every code is unique.
    qlonglong codReitoria = 0;
    // codReitoria is the CODSETOR the rectorate's "1." row will get. The campus rows before it
    // take 18 codes each, so with six campuses ahead it is 6 × 18 + 1 = 109.
    for (const auto& k : campi()) {
        if (k.cod == 8) break;
        codReitoria += setoresDeCampus().size();
    }
    ++codReitoria;
    // Seeding "1." with codReitoria lets each campus direction find the rectorate as its parent
    // before the rectorate's row is added.
    QHash<QString, qlonglong> porNivel{{QStringLiteral("1."), codReitoria}};
    qlonglong cod = 0;
    // Incremented before use, so the first campus is "1.11.", the second "1.12." and so on.
    int campusNoOrganograma = 10;
    QList<qlonglong> diretoriasDosCampi;
    for (const auto& k : campi()) {
        const bool reitoria = k.cod == 8;
        const auto& modelos = reitoria ? setoresDaReitoria() : setoresDeCampus();
        const QString prefixo =
            reitoria ? QString() : QStringLiteral("1.%1.").arg(++campusNoOrganograma);
        for (const auto& m : modelos) {
            ++cod;
            // The sigla alone marks the closed sector. It gets an exclusion date and INATIVO, and
            // stays out of the open-sector lists and chefias().
            const bool fechado = m.sigla == QLatin1String("CEAD");
            const bool organograma = !m.nivel.isEmpty();
            // A campus entry drops its leading "1." and takes the campus prefix, so "1.2.1." on
            // the first campus becomes "1.11.2.1.". Rectorate codes and empty codes are kept as
            // written.
            const QString nivel = organograma && !reitoria ? prefixo + m.nivel.mid(2) : m.nivel;
            QVariant pai;
            if (organograma) {
                // The parent is the code without its last component.
                const QString semPonto = nivel.left(nivel.size() - 1);
                // For "1.11.2.1." the cut falls before the last "1", so the parent looked up is
                // "1.11.2.". For "1." no dot remains, lastIndexOf gives -1 and the row gets no
                // parent.
                const qsizetype corte = semPonto.lastIndexOf('.');
                if (corte > 0) pai = porNivel.value(semPonto.left(corte + 1));
                // Registered after the lookup, so a row never finds itself, and before the next
                // row, so its children can find it.
                porNivel.insert(nivel, cod);
                // The rectorate's row comes later: linked once every row is in.
                if (!reitoria && pai.toLongLong() == codReitoria) {
                    // Only a campus direction ("1.11.", "1.12.", ...) has the rectorate as parent.
                    // Its CODSETORSUBOR stays NULL in the batch and is set once the batch is
                    // concluded.
                    diretoriasDosCampi << cod;
                    pai = nulo();
                }
            }
            // Inclusion dates are drawn per sector within 900 days after a fixed start day.
            const QDate inclusao = QDate(2008, 12, 29).addDays(m_g.entre(0, 900));
            // IDENTSETOR joins the sigla and the campus's short code, and RAMAL is 2000 + 100 ×
            // campus + CODSETOR mod 100: sector 5 of campus 1 gets 2105. The room letter is A to
            // D, the room number 1 to 30.
            s.adicionar({cod, m.sigla + "-" + k.curta, m.nome, inclusao,
                         fechado ? QVariant(QDate(2019, 3, 1)) : nulo(),
                         fechado ? "INATIVO" : "ATIVO", organograma ? "SIM" : "NAO",
                         organograma ? QVariant(nivel) : nulo(),
                         QString::number(2000 + k.cod * 100 + int(cod % 100)),
                         QStringLiteral("BLOCO %1 SALA %2")
                             .arg(QChar('A' + int(m_g.entre(0, 3))))
                             .arg(m_g.entre(1, 30)),
                         m.sigla.toLower() + "." + k.curta.toLower() + "@" + kDominio, k.cod, pai,
                         m.denominacao.isEmpty() ? nulo() : QVariant(m.denominacao),
                         m.funcao.isEmpty() ? nulo() : QVariant(m.funcao)});
            m_setores.push_back({cod, k.cod, !fechado, organograma, m.denominacao});
            // Stores the position in m_setores, which servidores() reads back through
            // setorAleatorio.
            if (!fechado) m_setoresAtivosPorCampus[k.cod].push_back(m_setores.size() - 1);
        }
    }
    s.concluir();
    // One UPDATE per campus direction, now that the rectorate's row is in.
    for (qlonglong direcao : diretoriasDosCampi)
        m_c.executar(
            QStringLiteral("UPDATE VORK_SETORES SET CODSETORSUBOR = :P WHERE CODSETOR = :S"),
            {{QStringLiteral("P"), codReitoria}, {QStringLiteral("S"), direcao}});
}

// Builds a name: one first name, and in 30% of cases a second one. The second is skipped when it
// repeats the first, and for women is joined with DE in 20% of cases. Then come sobrenomesQtd
// surnames, each prefixed with DA or DOS a quarter of the time.
QString Preenchedor::nomePessoa(bool feminino, int sobrenomesQtd) {
    const QStringList& proprios = feminino ? nomesFemininos() : nomesMasculinos();
    QString nome = m_g.escolher(proprios);
    if (m_g.chance(30)) {
        const QString segundo = m_g.escolher(proprios);
        if (segundo != nome) nome += (m_g.chance(20) && feminino ? " DE " : " ") + segundo;
    }
    QStringList partes;
    for (int i = 0; i < sobrenomesQtd; ++i) {
        QString s = m_g.escolher(sobrenomes());
        if (m_g.chance(25))
            s = (m_g.chance(50) ? QStringLiteral("DA ") : QStringLiteral("DOS ")) + s;
        partes << s;
    }
    // Names are at most 40 characters: drop surnames from the middle.
    while (partes.size() > 1 && (nome + ' ' + partes.join(' ')).size() > 40) partes.removeFirst();
    QString completo = nome + ' ' + partes.join(' ');
    // left(40) cuts a name still over the limit, and trimmed() drops a blank the cut may leave at
    // the end.
    return completo.left(40).trimmed();
}

// base = (indice × 104729 + deslocamento) mod 10^9: index 0 with offset 271828 gives 271828,
// padded to "000271828". cpfComDigitos builds the number from that base. Servants use offset
// 271828 with their position; dependents use 314159 + 500000000 with their code.
QString Preenchedor::cpf(quint32 indice, quint32 deslocamento) {
    // 104729 is prime and prime to 10^9, so distinct indices give distinct bases.
    quint32 base = quint32((quint64(indice) * 104729u + deslocamento) % 1000000000u);
    QString digitos = QString::number(base).rightJustified(9, '0');
    // A base whose nine digits are all the same, such as 111111111, is moved on by one.
    if (digitos.count(digitos.at(0)) == 9) base = (base + 1) % 1000000000u;
    return cpfComDigitos(base);
}

// Mobile numbers are a 9 then four and four drawn digits, landlines a 3 then three and four; the
// area code is fixed.
QString Preenchedor::telefone(bool celular) {
    return celular ? QStringLiteral("(91) 9%1-%2").arg(m_g.digitos(4), m_g.digitos(4))
                   : QStringLiteral("(91) 3%1-%2").arg(m_g.digitos(3), m_g.digitos(4));
}

// Writes, per servant, a VORK_USUARIOS row and a VORK_SERVIDORES row with the same code, one or
// two assignments and 0 to 3 dependents, and keeps a ServidorDemo for chefias(). A quantidade
// below the number of demo accounts is raised to it, so 0 still yields the accounts. Needs
// referencias() and unidadesESetores() to have run.
void Preenchedor::servidores(int quantidade) {
    const QStringList colunasUsuario = {"CODUSUARIO",
                                        "CATEGORIA",
                                        "NUMMATRIC",
                                        "NOME",
                                        "ENDERECO",
                                        "BAIRRO",
                                        "CIDADE",
                                        "ESTADO",
                                        "CEP",
                                        "FONERES",
                                        "CELULAR",
                                        "SEXO",
                                        "ESTADOCIVIL",
                                        "DTNASC",
                                        "CIDADENASC",
                                        "ESTADONASC",
                                        "NACIONALIDADE",
                                        "IDENTIDADE",
                                        "DTEMISSAO",
                                        "ORGAOEMISSOR",
                                        "CPF",
                                        "CARTTRAB",
                                        "SERIETRAB",
                                        "VIAATUAL",
                                        "SENHA",
                                        "DTSENHA",
                                        "PASSWORD",
                                        "MAE",
                                        "PAI",
                                        "LOGON",
                                        "LOGIN",
                                        "TITELEITOR",
                                        "ZONAELEITORAL",
                                        "SECAOELEITORAL",
                                        "EMAIL",
                                        "EMAIL_ALTERNATIVO",
                                        "CODCIDADES",
                                        "CODPAIS",
                                        "CODORGAOEMISSOR",
                                        "CODUF_ORGAOEMISSOR",
                                        "CODTIPOLOGRADOURO",
                                        "COMPLEMENTO",
                                        "RACA"};
    const QStringList colunasServidor = {"CODSERVIDOR",
                                         "DTADMISSAO",
                                         "DTADM_SERVPUBL_FED",
                                         "DTPOSSE",
                                         "BANCO",
                                         "AGENCIA",
                                         "CONTA",
                                         "PISPASEP",
                                         "DTPIS",
                                         "BANCOPIS",
                                         "CIDADEPIS",
                                         "ESTADOPIS",
                                         "CERTMILITAR",
                                         "SERIEMILITAR",
                                         "REGMILITAR",
                                         "CATEGMILITAR",
                                         "TITELEITOR",
                                         "ZONAELEITORAL",
                                         "SECAOELEITORAL",
                                         "CIDADEELEITORAL",
                                         "ESTADOELEITORAL",
                                         "DTEMISTITELEITORAL",
                                         "CARGAHORARIA",
                                         "CATEGSERVIDOR",
                                         "DEDICEXCLUSIVA",
                                         "SITUACAO",
                                         "CONJUGE",
                                         "ESTADOCASAMENTO",
                                         "DATACASAMENTO",
                                         "TIPOSANGUINEO",
                                         "CODESCOLARIDADE",
                                         "CODUNIDADE",
                                         "CODCARGO",
                                         "CLASSE",
                                         "PADRAO",
                                         "NIVEL",
                                         "DTSAIDA",
                                         "MOTIVOSAIDA",
                                         "DTLIMITEVIGENCIA",
                                         "DTPRORROGACONTRATO",
                                         "CODPLANOSAUDE",
                                         "QTD_DEPENDENTES"};
    InsercaoEmLote usuarios(m_c, "VORK_USUARIOS", colunasUsuario);
    InsercaoEmLote servidores(m_c, "VORK_SERVIDORES", colunasServidor);
    InsercaoEmLote lotacoes(m_c, "RECH_LOTACOES",
                            {"CODLOTACAO", "CODSERVIDOR", "CODSETOR", "DATAINICIO", "DATAFINAL",
                             "SITUACAO", "NRPORTARIA", "DTPORTARIA"});
    InsercaoEmLote dependentes(
        m_c, "VORK_DEPENDENTES",
        {"CODDEPENDENTE", "CODSERVIDOR", "NOMEDEPENDENTE", "DATANASCIMENTO", "CIDADENASCIMENTO",
         "ESTADONASCIMENTO", "DEPIMPOSTORENDA", "GRAUPARENTESCO", "CPFDEPENDENTE"});

    // The servant, assignment and dependent batches are each tied to the batch whose rows they
    // refer to, and the concluir() calls at the end follow the same order.
    servidores.gravarDepoisDe(usuarios);
    lotacoes.gravarDepoisDe(servidores);
    dependentes.gravarDepoisDe(servidores);

    QList<int> pesosCampi;
    for (const auto& k : campi()) pesosCampi << k.peso;
    static const QStringList categorias = {"P", "T", "C", "S", "E", "R", "I"};
    static const QList<int> pesosCategorias = {36, 40, 3, 8, 3, 6, 4};
    static const QStringList outrasSituacoes = {"T", "F", "I", "7", "E", "R", "C", "L"};
    // These weights, adding to 100, apply only to the 20% of non-I servants who are not drawn as
    // active (A).
    static const QList<int> pesosOutrasSituacoes = {15, 12, 25, 5, 12, 8, 10, 13};
    static const QStringList sangue = {"O+", "O-", "A+", "A-", "B+", "B-", "AB+", "AB-"};
    static const QList<int> bancos = {1, 104, 237, 33, 341, 37};
    // Marital status is the drawn position plus one, 1 to 7; statuses 2 and 6 count as married
    // below.
    static const QList<int> pesosEstadoCivil = {35, 40, 3, 8, 2, 10, 2};
    static const QStringList complementos = {"APTO 302", "CASA 2", "BLOCO B, APTO 101",
                                             "FUNDOS",   "ALTOS",  "QUADRA 4, LOTE 12"};
    static const QStringList provedores = {"gmail.com", "hotmail.com", "yahoo.com.br",
                                           "outlook.com"};
    static const QStringList motivosSaida = {"EXONERAÇÃO",      "REDISTRIBUIÇÃO",
                                             "FALECIMENTO",     "APOSENTADORIA",
                                             "FIM DE CONTRATO", "POSSE OUTRO CARGO"};

    const QList<UsuarioDemo>& demo = usuariosDemo();
    const int total = std::max(quantidade, int(demo.size()));
    qlonglong codLotacao = 0, codDependente = 0;
    m_servidores.reserve(size_t(total));

    for (int i = 0; i < total; ++i) {
        const qlonglong cod = i + 1;
        // The first positions are the demo accounts; their codes 1, 2 and 3 are the CODUSUARIO
        // values autorizacoes() uses.
        const bool ehDemo = i < demo.size();
        // Campus, category, situation, sex and name are drawn for every row, demo or not. The demo
        // rows thus consume the same draws as any other, and everything after them comes out the
        // same whether or not they are overridden.
        int campus = campi().at(m_g.ponderado(pesosCampi)).cod;
        QString categoria = categorias.at(m_g.ponderado(pesosCategorias));
        QString situacao = categoria == "I" ? QStringLiteral("B")
                           : m_g.chance(80)
                               ? QStringLiteral("A")
                               : outrasSituacoes.at(m_g.ponderado(pesosOutrasSituacoes));
        bool feminino = m_g.chance(52);
        QString nome = nomePessoa(feminino);
        if (ehDemo) {
            campus = demo.at(i).codUnidade;
            categoria = QStringLiteral("T");
            situacao = QStringLiteral("A");
            nome = demo.at(i).nome;
            // The second demo account is the male one.
            feminino = i != 1;
        }
        // Matrícula 1000001 + i, the value usuariosDemo() lists for the demo accounts.
        const qlonglong matricula = 1000001 + i;

        // Person.
        const QDate nascimento = m_g.dataEntre(QDate(1955, 1, 1), QDate(2001, 12, 31));
        const int estadoCivil = m_g.ponderado(pesosEstadoCivil) + 1;
        // Nationality 1 to 4 with weights 96, 2, 1 and 1. Only 4 is treated as foreign: a country
        // other than the first, and the EXTERIOR entry as the city of birth.
        const int nacionalidade = m_g.ponderado({96, 2, 1, 1}) + 1;
        const Pais& pais = nacionalidade == 4
                               ? paises().at(qsizetype(m_g.entre(1, paises().size() - 1)))
                               : paises().at(0);
        // Birthplaces come from the first 46 cities only, 70% from the first 16; the city name is
        // cut to 30 characters when written.
        const Cidade& natal = nacionalidade == 4
                                  ? cidades().last()
                                  : cidades().at(m_g.chance(70) ? qsizetype(m_g.entre(0, 15))
                                                                : qsizetype(m_g.entre(16, 45)));
        // k is found by code and is never null: campus comes from campi() or from a demo account's
        // codUnidade (8, 1 or 2), which are campus codes.
        const Campus* k = nullptr;
        for (const auto& c : campi())
            if (c.cod == campus) k = &c;
        // 85% live in their campus's city, the rest in one of the first 16 cities.
        const Cidade& moradia = m_g.chance(85) ? cidades().at(k->codCidade - 1)
                                               : cidades().at(qsizetype(m_g.entre(0, 15)));
        const int orgao = int(m_g.entre(1, orgaosEmissores().size()));
        // The login is the first and last words of the name: a name starting "JOSÉ" and ending
        // "LIMA" gives "josé.lima", which semAcentos turns into "jose.lima".
        const QString login = (nome.section(' ', 0, 0) + "." + nome.section(' ', -1)).toLower();
        const QString loginAscii = semAcentos(login);
        // Matrícula 1000001 appends "1" (1000001 mod 1000). The address is cut to 40 characters,
        // as is the alternative one.
        QString email = loginAscii + QString::number(matricula % 1000) + "@" + kDominio;
        email = email.left(40);
        // The voter registration, zone and section are drawn once and written to both the user and
        // the servant row.
        const QString titulo = m_g.digitos(12);
        const QString zona = QString::number(m_g.entre(1, 99)).rightJustified(3, '0');
        const QString secao = QString::number(m_g.entre(1, 450)).rightJustified(3, '0');
        const QDate emissaoRg = nucleo::ateAReferenciaDemo(
            nascimento.addYears(int(m_g.entre(16, 30))).addDays(m_g.entre(0, 300)));
        const QDate emissaoTitulo = nascimento.addYears(18).addDays(m_g.entre(0, 700));
        const bool complemento = m_g.chance(30);
        // Only demo rows get a password, its digest and a fixed password date; every other servant
        // has NULL in those three columns.
        const QString senha = ehDemo ? demo.at(i).senha : QString();

        // Values follow colunasUsuario one for one, so a new column needs its value at the same
        // position. A braced list is evaluated left to right, so reordering values also changes
        // which draw each gets.
        usuarios.adicionar(
            {cod,
             "S",
             matricula,
             nome,
             m_g.escolher(logradouros()) + ", " + QString::number(m_g.entre(10, 3999)),
             m_g.escolher(bairros()),
             moradia.nome.left(30),
             moradia.uf,
             moradia.cep + "-" + m_g.digitos(3),
             telefone(false),
             telefone(true),
             feminino ? "F" : "M",
             estadoCivil,
             nascimento,
             nacionalidade == 4 ? pais.cidade : natal.nome.left(30),
             nacionalidade == 4 ? nulo() : QVariant(natal.uf),
             nacionalidade,
             m_g.digitos(7),
             emissaoRg,
             orgaosEmissores().at(orgao - 1).first,
             cpf(quint32(i), 271828u),
             m_g.entre(10000, 9999999),
             m_g.digitos(5),
             m_g.entre(1, 3),
             ehDemo ? QVariant(digestoSenha(senha)) : nulo(),
             ehDemo ? QVariant(QDate(2024, 1, 15)) : nulo(),
             ehDemo ? QVariant(senha) : nulo(),
             nomePessoa(true),
             m_g.chance(92) ? QVariant(nomePessoa(false)) : nulo(),
             "S",
             loginAscii.left(40),
             titulo,
             zona,
             secao,
             email,
             m_g.chance(60) ? QVariant((loginAscii + "@" + m_g.escolher(provedores)).left(40))
                            : nulo(),
             natal.cod,
             pais.cod,
             orgao,
             moradia.uf,
             int(m_g.entre(1, tiposLogradouro().size())),
             complemento ? QVariant(m_g.escolher(complementos)) : nulo(),
             m_g.entre(1, 6)});

        // Employment.
        const QDate minimaAdmissao = std::max(QDate(1985, 1, 1), nascimento.addYears(18));
        // Admission is drawn between the later of a fixed earliest day and the 18th birthday, and
        // the reference date. When that lower bound is not before the reference, admission is the
        // reference day itself, so dataEntre never gets a reversed range.
        const QDate admissao = minimaAdmissao >= kReferencia
                                   ? kReferencia
                                   : m_g.dataEntre(minimaAdmissao, kReferencia);
        // Every category but T counts as teaching here, including S, R, C, E and I.
        const bool docente = categoria != "T";
        int carga;
        // Weekly hours: P gets 99 (70%), 40 or 20; T gets 40 (80%), 30 or 25; the rest 40 or 20.
        // DEDICEXCLUSIVA is S exactly when the value is 99.
        if (categoria == "P")
            carga = QList<int>{99, 40, 20}.at(m_g.ponderado({70, 20, 10}));
        else if (categoria == "T")
            carga = QList<int>{40, 30, 25}.at(m_g.ponderado({80, 15, 5}));
        else
            carga = m_g.chance(50) ? 40 : 20;
        const bool casado = estadoCivil == 2 || estadoCivil == 6;
        // A servant in one of these situations has left: the exit date is drawn between admission
        // and the reference date, with a drawn exit reason.
        const bool saiu = QStringList{"E", "F", "I", "7", "R", "B"}.contains(situacao);
        // Categories S and R get a contract end two years after admission, and 40% of them an
        // extension date one year after.
        const bool contrato = categoria == "S" || categoria == "R";
        const QDate saida = saiu ? m_g.dataEntre(admissao, kReferencia) : QDate();
        int escolaridade = docente ? int(m_g.entre(6, 9)) : int(m_g.entre(3, 8));
        // 0 to 3 dependents with weights 40, 30, 20 and 10; the same count goes to
        // QTD_DEPENDENTES.
        const int qtdDependentes = m_g.ponderado({40, 30, 20, 10});
        const int cargo = docente ? m_cargosDocentes.at(categoria == "S"   ? 1
                                                        : categoria == "R" ? 2
                                                                           : 0)
                                  : m_g.escolher(m_cargosTecnicos);
        const bool homem = !feminino;

        // Values follow colunasServidor one for one. The four military columns are filled only for
        // men. In 15% of cases the federal-service start precedes admission by 1 to 8 years.
        servidores.adicionar(
            {cod,
             admissao,
             m_g.chance(15) ? admissao.addYears(-int(m_g.entre(1, 8))) : admissao,
             admissao.addDays(-m_g.entre(0, 10)),
             m_g.escolher(bancos),
             m_g.digitos(4),
             m_g.digitos(5) + "-" + m_g.digitos(1),
             m_g.digitos(11),
             admissao.addDays(m_g.entre(0, 60)),
             m_g.escolher(bancos),
             moradia.nome.left(15),
             moradia.uf,
             homem && m_g.chance(70) ? QVariant(m_g.digitos(12)) : nulo(),
             homem ? QVariant(m_g.digitos(3)) : nulo(),
             homem ? QVariant(QStringLiteral("%1ª RM").arg(m_g.entre(1, 12))) : nulo(),
             homem ? QVariant(QStringLiteral("%1ª CAT").arg(m_g.entre(1, 3))) : nulo(),
             titulo,
             zona,
             secao,
             moradia.nome.left(15),
             moradia.uf,
             emissaoTitulo,
             carga,
             categoria,
             carga == 99 ? "S" : "N",
             situacao,
             casado ? QVariant(nomePessoa(!feminino)) : nulo(),
             casado ? QVariant(moradia.uf) : nulo(),
             casado
                 ? QVariant(nucleo::ateAReferenciaDemo(nascimento.addYears(int(m_g.entre(20, 35)))))
                 : nulo(),
             m_g.escolher(sangue),
             escolaridade,
             campus,
             cargo,
             QString(QChar('A' + int(m_g.entre(0, 4)))),
             QStringList{"I", "II", "III", "IV"}.at(int(m_g.entre(0, 3))),
             QString::number(m_g.entre(1, 16)).rightJustified(2, '0'),
             saiu ? QVariant(saida) : nulo(),
             saiu ? QVariant(m_g.escolher(motivosSaida)) : nulo(),
             contrato ? QVariant(admissao.addYears(2)) : nulo(),
             contrato && m_g.chance(40) ? QVariant(admissao.addYears(1)) : nulo(),
             m_g.chance(60) ? QVariant(int(m_g.entre(1, planosSaude().size()))) : nulo(),
             qtdDependentes});
        // Pushed in code order, so m_servidores[i] is servant i + 1, which chefias() relies on
        // when it reads .cod.
        m_servidores.push_back({cod, campus, situacao, categoria, admissao});

        // Assignments: some servants moved once; the move closes the old
        // assignment on the day the new one begins.
        const auto& ativos = m_setoresAtivosPorCampus[campus];
        // Draws one open sector of the servant's campus. ativos is never empty, since every
        // campus's model has open sectors.
        auto setorAleatorio = [&] {
            return m_setores.at(ativos.at(size_t(m_g.entre(0, qint64(ativos.size()) - 1)))).cod;
        };
        QDate inicio = admissao;
        // 35% of those admitted more than a year before the reference moved once. The closed
        // assignment (I) runs from admission to the move, drawn at least 30 days after admission
        // and 30 days before the reference.
        if (m_g.chance(35) && admissao < kReferencia.addYears(-1)) {
            const QDate troca = m_g.dataEntre(admissao.addDays(30), kReferencia.addDays(-30));
            lotacoes.adicionar({++codLotacao, cod, setorAleatorio(), admissao, troca, "I",
                                QStringLiteral("%1/%2").arg(m_g.entre(1, 999)).arg(admissao.year()),
                                admissao.addDays(-m_g.entre(1, 15))});
            inicio = troca;
        }
        // The current assignment, situation A with no end date, starts at admission or at the
        // move. Its ordinance is dated 1 to 15 days earlier.
        lotacoes.adicionar({++codLotacao, cod, setorAleatorio(), inicio, nulo(), "A",
                            QStringLiteral("%1/%2").arg(m_g.entre(1, 999)).arg(inicio.year()),
                            inicio.addDays(-m_g.entre(1, 15))});

        // Dependents.
        const QString sobrenome = nome.section(' ', -1);
        for (int d = 0; d < qtdDependentes; ++d) {
            // Only the first dependent can be the spouse, and only of a married servant.
            const bool conjuge = d == 0 && casado;
            const bool filha = m_g.chance(50);
            QDate dn = conjuge
                           ? nascimento.addDays(m_g.entre(-1800, 1800))
                           : nascimento.addYears(int(m_g.entre(20, 42))).addDays(m_g.entre(0, 364));
            // A birth date after the reference date is pulled back to within the year before it.
            if (dn > kReferencia) dn = kReferencia.addDays(-m_g.entre(1, 365));
            const Cidade& cd = cidades().at(qsizetype(m_g.entre(0, 15)));
            QString nomeDep = conjuge
                                  ? nomePessoa(!feminino)
                                  : (m_g.escolher(filha ? nomesFemininos() : nomesMasculinos()) +
                                     " " + sobrenome);
            ++codDependente;
            const char* irpf = m_g.chance(70) ? "S" : "N";
            QString grau = conjuge ? "CON" : (m_g.chance(8) ? "ENT" : "FIL");
            const QVariant cpfDependente =
                m_g.chance(80) ? QVariant(cpf(quint32(codDependente), 314159u + 500000000u))
                               : nulo();
            // About one in four others is a parent, an in-law, a nephew, a
            // grandchild or a partner, so every relationship occurs; taken from
            // the code, not drawn, so the rest of the demo stays the same.
            if (!conjuge && codDependente % 23 < 7) {
                const qlonglong c = codDependente;
                static const char* const outros[] = {"MÃE", "PAI", "SGA", "SGO",
                                                     "SOB", "NET", "UNI"};
                // codDependente 24 gives 24 mod 23 = 1, the second entry of outros, a parent. That
                // dependent is born 22 + 24 mod 15 = 31 years and 24 days before the servant.
                const int qual = int(c % 23);
                grau = QString::fromUtf8(outros[qual]);
                if (qual < 4)  // a parent or parent-in-law: a generation older
                    dn = nascimento.addYears(-int(22 + c % 15)).addDays(-int(c % 300));
                else if (qual == 4)  // a nephew or niece
                    dn = kReferencia.addYears(-int(3 + c % 15)).addDays(-int(c % 300));
                else if (qual == 5)  // a grandchild
                    dn = kReferencia.addYears(-int(c % 9)).addDays(-int(c % 300));
                else  // a partner of about the servant's age
                    dn = nascimento.addDays(int(c % 1000) - 500);
            }
            // Names are cut to 40 characters and birth cities to 20 to fit the columns.
            dependentes.adicionar({codDependente, cod, nomeDep.left(40), dn, cd.nome.left(20),
                                   cd.uf, irpf, grau, cpfDependente});
        }
    }
    // Concluded in the order the gravarDepoisDe calls tie the batches together.
    usuarios.concluir();
    servidores.concluir();
    lotacoes.concluir();
    dependentes.concluir();
}

// Gives each open chart sector the next eligible servant of its campus, in servant order, spending
// one servant per sector. A campus that runs out leaves its remaining sectors without a head.
void Preenchedor::chefias() {
    // Heads come from the active professors and technicians of the campus,
    // each the active head of at most one sector.
    QHash<int, std::vector<size_t>> elegiveis;
    for (size_t i = 0; i < m_servidores.size(); ++i) {
        const auto& s = m_servidores[i];
        if (s.situacao == "A" && (s.categoria == "P" || s.categoria == "T"))
            elegiveis[s.campus].push_back(i);
    }
    QHash<int, size_t> proximo;
    InsercaoEmLote r(
        m_c, "RECH_RESPONSAVEIS",
        {"CODRESPONSAVEL", "CODSETOR", "CODUSUARIO", "NUMPORTARIA", "DATAPORTARIA", "DATAINCLUSAO",
         "DATAEXCLUSAO", "SITUACAO", "NUMPORTARIASAIDA", "DATAPORTARIASAIDA"});
    qlonglong cod = 0;
    for (const auto& setor : m_setores) {
        if (!setor.ativo || !setor.noOrganograma) continue;
        const auto& lista = elegiveis.value(setor.campus);
        size_t& p = proximo[setor.campus];
        if (p >= lista.size()) continue;
        const ServidorDemo& chefe = m_servidores[lista[p++]];
        // The head's start is drawn between the later of admission and a fixed day, and the
        // reference date. Its ordinance is dated three days before.
        const QDate inicio =
            m_g.dataEntre(std::max(chefe.admissao, QDate(2016, 1, 1)), kReferencia);
        // An earlier head, relieved the day before, for some sectors.
        if (p < lista.size() && m_g.chance(40)) {
            // The earlier head is drawn from servants not yet used as heads, who stay available
            // for later sectors. Their term began 1 to 4 years earlier and ended the day before
            // the current head's start.
            const ServidorDemo& anterior =
                m_servidores[lista[size_t(m_g.entre(qint64(p), qint64(lista.size()) - 1))]];
            const QDate inicioAnterior = inicio.addYears(-int(m_g.entre(1, 4)));
            r.adicionar({++cod, setor.cod, anterior.cod,
                         QStringLiteral("%1/%2").arg(m_g.entre(1, 999)).arg(inicioAnterior.year()),
                         inicioAnterior.addDays(-3), inicioAnterior, inicio.addDays(-1),
                         "DESLIGADO",
                         QStringLiteral("%1/%2").arg(m_g.entre(1, 999)).arg(inicio.year()),
                         inicio.addDays(-3)});
        }
        // The current head has situation ATIVO and no exit date or exit ordinance.
        r.adicionar({++cod, setor.cod, chefe.cod,
                     QStringLiteral("%1/%2").arg(m_g.entre(1, 999)).arg(inicio.year()),
                     inicio.addDays(-3), inicio, nulo(), "ATIVO", nulo(), nulo()});
    }
    r.concluir();
}

// Registers the demo executable with version "2", the same value executarPrograma compares the
// session's Versao against before opening the main window.
void Preenchedor::aplicacao() {
    m_c.executar(QStringLiteral("INSERT INTO VORK_APLICACOES (CODAPLICACAO, EXECUTAVEL, VERSAO) "
                                "VALUES (:CODAPLICACAO, :EXECUTAVEL, :VERSAO)"),
                 {{"CODAPLICACAO", kCodAplicacaoDemo},
                  {"EXECUTAVEL", QString::fromLatin1(kExecutavelDemo)},
                  {"VERSAO", QStringLiteral("2")}});
}

// Grants the demo application to each demo account with its profile. CODUSUARIO i + 1 is the code
// servidores() gave that account.
void Preenchedor::autorizacoes() {
    InsercaoEmLote a(m_c, "VORK_AUTAPLICACOES",
                     {"CODAPLICACAO", "CODUSUARIO", "DTAUTORIZACAO", "PARAMETRO", "PERFIL"});
    for (int i = 0; i < usuariosDemo().size(); ++i)
        a.adicionar({kCodAplicacaoDemo, i + 1, QDate(2024, 1, 2), 0, usuariosDemo().at(i).perfil});
    a.concluir();
}

// Runs the dialect's statements for each table whose keys were inserted explicitly above.
// alteracoesDemo then inserts a dependent without a CODDEPENDENTE, so it must run after this step.
void Preenchedor::ajustarGeradores() {
    const QList<QPair<QString, QString>> geradas = {{"VORK_USUARIOS", "CODUSUARIO"},
                                                    {"VORK_SETORES", "CODSETOR"},
                                                    {"RECH_LOTACOES", "CODLOTACAO"},
                                                    {"RECH_RESPONSAVEIS", "CODRESPONSAVEL"},
                                                    {"VORK_DEPENDENTES", "CODDEPENDENTE"},
                                                    {"RECH_CARGOS", "CODCARGO"},
                                                    {"RECH_LICENCAS", "CODLICENCA"},
                                                    {"VORK_TIPOPROCESSOS", "CODTIPOPROCESSO"},
                                                    {"RECH_PLANOSSAUDE", "CODPLANOSAUDE"},
                                                    {"GER_IES", "CODIES"},
                                                    {"RECH_FORMACOES", "CODFORMACAO"},
                                                    {"RECH_ESCOLARIDADES", "CODESCOLARIDADE"},
                                                    {"RECH_ESPECIALIZACOES", "CODESPECIALIZACAO"}};
    for (const auto& g : geradas)
        m_c.executarTodos(m_c.dialeto().ajustarGeradorDeChave(g.first, g.second));
}

// A few changes made by the demo users after the fill, so that the servants'
// history has rows to show: address and mobile, blood type and weekly hours
// and a new dependent of one servant, the ordinance of another's assignment.
void alteracoesDemo(Conexao& c) {
    // Takes up to four active servants past the demo accounts' codes, lowest first. With 0 to 4
    // servants asked for, at most one code lies past the three demo codes, so the function returns
    // without changes.
    QList<qlonglong> servidores;
    QSqlQuery q = c.executar(c.dialeto().limitarLinhas(
        QStringLiteral("SELECT CODSERVIDOR FROM VORK_SERVIDORES WHERE SITUACAO = 'A' AND "
                       "CODSERVIDOR > %1 ORDER BY CODSERVIDOR")
            .arg(usuariosDemo().size()),
        4));
    while (q.next()) servidores << q.value(0).toLongLong();
    if (servidores.size() < 2 || usuariosDemo().isEmpty()) return;
    // Each group is one user's change. The third inserts a dependent and raises QTD_DEPENDENTES to
    // match.
    const QStringList alteracoes[] = {
        {"UPDATE VORK_USUARIOS SET ENDERECO = 'AV. ALMIRANTE BARROSO, 1155', "
         "CELULAR = '(91) 98123-4567' WHERE CODUSUARIO = :S"},
        {"UPDATE VORK_SERVIDORES SET TIPOSANGUINEO = 'O+', CARGAHORARIA = 20 WHERE "
         "CODSERVIDOR = :S"},
        {"INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, DATANASCIMENTO, "
         "GRAUPARENTESCO, DEPIMPOSTORENDA) VALUES (:S, 'LUCAS FERREIRA COSTA', '2019-05-14', "
         "'FIL', 'S')",
         "UPDATE VORK_SERVIDORES SET QTD_DEPENDENTES = COALESCE(QTD_DEPENDENTES, 0) + 1 WHERE "
         "CODSERVIDOR = :S"},
        {"UPDATE RECH_LOTACOES SET NRPORTARIA = '215/2024' WHERE CODSERVIDOR = :S AND "
         "SITUACAO = 'A'"},
    };
    for (int i = 0; i < 4; ++i) {
        // Users rotate over the demo accounts (first, second, third, first) and workstations
        // alternate between 01 and 02. The first three groups go to the first servant picked, the
        // fourth to the second.
        const UsuarioDemo& u = usuariosDemo().at(i % usuariosDemo().size());
        // The connection's identity is set before each group and cleared after the loop, so later
        // work on this connection carries no demo user.
        c.definirIdentidade(QString::number(u.matricula),
                            QStringLiteral("RH-ESTACAO-%1").arg(i % 2 + 1, 2, 10, QChar('0')));
        // The first servant's file gets three changes by three users.
        const qlonglong servidor = servidores.at(i < 3 ? 0 : 1);
        // The VORK_USUARIOS update passes a servant code as CODUSUARIO, which works because
        // servidores() gives both rows the same code.
        for (const QString& sql : alteracoes[i]) c.executar(sql, {{"S", servidor}});
    }
    c.definirIdentidade({}, {});
}

// Throws ErroBanco if any unit or user already exists. Callers run it before opening their
// transaction.
void exigirBancoVazio(Conexao& c) {
    if (c.valor(QStringLiteral("SELECT COUNT(*) FROM VORK_UNIDADES")).toLongLong() > 0 ||
        c.valor(QStringLiteral("SELECT COUNT(*) FROM VORK_USUARIOS")).toLongLong() > 0)
        throw db::ErroBanco(
            QStringLiteral("O banco já tem unidades ou usuários: os dados de demonstração só são "
                           "incluídos num banco vazio."));
}

}  // namespace

// Fills only the reference lists, units, sectors and the application row, with no servants, in one
// transaction. confirmar() is reached only if every step returned, and the history triggers are
// left untouched.
void preencherReferencias(Conexao& conexao, quint64 semente) {
    exigirBancoVazio(conexao);
    db::GuardaTransacao guarda(conexao);
    Preenchedor p(conexao, semente);
    p.referencias();
    p.unidadesESetores();
    p.aplicacao();
    p.ajustarGeradores();
    guarda.confirmar();
}

// A negative count throws before anything is read or written. Zero is accepted and still yields
// the demo accounts.
void preencherDemo(Conexao& conexao, const OpcoesDemo& opcoes,
                   const nucleo::RegistroEsquemas* modulos) {
    if (opcoes.servidores < 0)
        throw db::ErroBanco(QStringLiteral("Quantidade de servidores de demonstração inválida: %1")
                                .arg(opcoes.servidores));
    exigirBancoVazio(conexao);
    db::GuardaTransacao guarda(conexao);
    // The bulk fill is not a change anyone made: it runs without the history's
    // triggers, which are installed again before the demo's own edits.
    const auto auditadas =
        modulos ? modulos->tabelasAuditadas() : nucleo::tabelasAuditadasCentrais();
    // The tables are the given registry's audited ones, or the core's alone when no registry is
    // passed.
    nucleo::removerHistorico(conexao, auditadas);
    Preenchedor p(conexao, opcoes.semente);
    p.referencias();
    p.unidadesESetores();
    // servidores() needs the cargo codes from referencias() and the open sectors from
    // unidadesESetores(), and chefias() needs the servants, so these calls can't be reordered.
    p.servidores(opcoes.servidores);
    p.chefias();
    p.aplicacao();
    p.autorizacoes();
    p.ajustarGeradores();
    // The other modules fill their own tables after the core rows exist, with the same count and
    // seed.
    if (modulos) modulos->preencherDemo(conexao, {opcoes.servidores, opcoes.semente});
    nucleo::instalarHistorico(conexao, auditadas);
    alteracoesDemo(conexao);
    guarda.confirmar();
}

void preencherDemo(Conexao& conexao, int servidores, const nucleo::RegistroEsquemas* modulos) {
    // Keeps the seed of a default-constructed OpcoesDemo, so callers giving only a count all use
    // that one seed.
    preencherDemo(conexao, OpcoesDemo{servidores, OpcoesDemo{}.semente}, modulos);
}

}  // namespace rh::app
