#!/bin/bash
# Writes the script that loads the commercial standard chart (kind 1) from
# puc_comercial.csv. Run it again whenever the data file changes; the
# script it writes is applied like any other, and re-applying its rows on a
# database that has them already changes nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../1300_plan_unico_comercial.sql"
{
  echo "-- The commercial standard chart of accounts (kind 1), written by"
  echo "-- data/genere_puc.sh from data/puc_comercial.csv: do not edit by hand."
  echo "-- Third-party and withholding flags follow the chart's use: receivables,"
  echo "-- financial obligations, suppliers and payables are kept per third"
  echo "-- party; withholdings (practised and suffered) also feed certificates."
  echo "-- The few names longer than the column keep their first 60 characters."
  tail -n +2 "$here/puc_comercial.csv" | tr -d '\r' | awk -F';' '
    { gsub(/\x27/, "\x27\x27", $2);
      printf "UPDATE OR INSERT INTO PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) VALUES (1, \x27%s\x27, LEFT(\x27%s\x27, 60), \x27N\x27, \x27N\x27) MATCHING (TIPU_COD, PUC_COD);\n", $1, $2 }'
  cat <<'SQL'

UPDATE PUC SET PUC_TERC = 'S'
 WHERE TIPU_COD = 1 AND CHAR_LENGTH(PUC_COD) >= 4
   AND (PUC_COD STARTING WITH '13' OR PUC_COD STARTING WITH '21'
        OR PUC_COD STARTING WITH '22' OR PUC_COD STARTING WITH '23');

UPDATE PUC SET PUC_TERC = 'S', PUC_RETEN = 'S'
 WHERE TIPU_COD = 1 AND CHAR_LENGTH(PUC_COD) >= 4
   AND (PUC_COD STARTING WITH '2365' OR PUC_COD STARTING WITH '2367' OR PUC_COD STARTING WITH '2368'
        OR PUC_COD STARTING WITH '135515' OR PUC_COD STARTING WITH '135517'
        OR PUC_COD STARTING WITH '135518');
SQL
} > "$out"
