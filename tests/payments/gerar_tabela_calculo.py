#!/usr/bin/env python3
"""Writes tabela_calculo.tsv, the expected payments computed with Python's
decimal module, independently of the program's own arithmetic.

Columns: P, V, H, M ("-" when absent), then the hourly value and the amount
at four places (ties to even), and the two figures as stored in NUMERIC(9,2)
and NUMERIC(10,2) (ties away from zero), or "ERRO" when a figure exceeds its
column. Run it again after changing the cases: python3 gerar_tabela_calculo.py
"""
import random
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, getcontext
from pathlib import Path

getcontext().prec = 60
QUATRO = Decimal("0.0001")
DUAS = Decimal("0.01")
LIMITE_HORA = Decimal("9999999.99")
LIMITE_VALOR = Decimal("99999999.99")

CASOS = [
    # the worked cases: 2.2 % of 10,000.00 for 10 hours, without and with M
    ("2.2", "10000.00", "10", None),
    ("2.2", "10000.00", "10", "150.00"),
    ("2.2", "10000.00", "10", "5000.00"),
    ("2.2", "10000.00", "10", "220.00"),
    # ties at the fourth place go to the even digit
    ("1", "0.0050", "1", None),        # 0.00005 -> 0.0000
    ("3", "0.0050", "1", None),        # 0.00015 -> 0.0002
    ("2.5", "1234.57", "10.5", None),  # 30.86425 -> 30.8642
    ("2.5", "1234.59", "1", None),     # 30.86475 -> 30.8648
    ("100", "0.0003", "1.5", None),    # amount 0.00045 -> 0.0004
    ("100", "0.0001", "2.5", None),    # amount 0.00025 -> 0.0002
    ("100", "0.0001", "3.5", None),    # amount 0.00035 -> 0.0004
    # ties at the second place when stored go away from zero
    ("1", "0.5", "1", None),           # 0.005 -> 0.01
    ("1", "1.5", "3", None),           # 0.015 / 0.045 -> 0.02 / 0.05
    ("0.0001", "9999999.99", "7", None),
    # M equal to, just below and just above the hourly value
    ("1.5", "3333.33", "12", "49.9999"),
    ("1.5", "3333.33", "12", "50.00"),
    ("1.5", "3333.33", "12", "49.99"),
    ("1.5", "3333.33", "12", "0.01"),
    # no hours, no percentage
    ("2.2", "10000.00", "0", None),
    ("0", "10000.00", "40", "100.00"),
    # large values at the columns' limits
    ("100", "9999999.99", "1", None),
    ("100", "9999999.99", "10", None),
    ("99.9999", "9999999.99", "10.0001", None),
    ("100", "9999999.99", "10.0001", None),   # amount over NUMERIC(10,2)
    ("100.0001", "9999999.99", "1", None),    # hourly value over NUMERIC(9,2)
    ("10", "9999999.99", "100", "999999.99"),
    ("10", "9999999.99", "100.0001", "999999.99"),
]


def calcular(p, v, h, m):
    hora = (p * v / 100).quantize(QUATRO, rounding=ROUND_HALF_EVEN)
    taxa = m if m is not None and hora >= m else hora
    valor = (h * taxa).quantize(QUATRO, rounding=ROUND_HALF_EVEN)
    hora_gravada = hora.quantize(DUAS, rounding=ROUND_HALF_UP)
    valor_gravado = valor.quantize(DUAS, rounding=ROUND_HALF_UP)
    if hora_gravada > LIMITE_HORA or valor_gravado > LIMITE_VALOR:
        return None
    return hora, valor, hora_gravada, valor_gravado


def casos_sorteados(quantos):
    sorteio = random.Random(13)
    for _ in range(quantos):
        p = Decimal(sorteio.randint(1, 1000000)) / 10000
        v = Decimal(sorteio.randint(100000, 2000000)) / 100
        h = Decimal(sorteio.randint(1, 40000)) / 100
        m = None if sorteio.random() < 0.4 else Decimal(sorteio.randint(1, 5000000)) / 100
        yield str(p), str(v), str(h), None if m is None else str(m)


def main():
    linhas = []
    for p, v, h, m in CASOS + list(casos_sorteados(300)):
        r = calcular(Decimal(p), Decimal(v), Decimal(h), None if m is None else Decimal(m))
        saida = ["ERRO"] * 4 if r is None else [str(x) for x in r]
        linhas.append("\t".join([p, v, h, m or "-"] + saida))
    destino = Path(__file__).with_name("tabela_calculo.tsv")
    destino.write_text("\n".join(linhas) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
