-- The rows of the article label window: for every article whose code lies in
-- the range (codes compared as text, in code order) one row per label asked
-- for. The quantity counts at least 1 and at most 1000 labels per article.
-- The labels print on the format of prefix '0000'.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE IMPR_ARTICULO (DESDE VARCHAR(15), HASTA VARCHAR(15), CANTIDAD INTEGER)
RETURNS (
  PREF VARCHAR(4),
  NUMERO VARCHAR(6),
  FECHA DATE,
  ITEM INTEGER,
  ARTICULO VARCHAR(15),
  ARTIDES VARCHAR(60),
  CODBAR VARCHAR(15),
  UNIDAD VARCHAR(8),
  PRUNIT NUMERIC(15,2),
  IVAPORC NUMERIC(15,2),
  GRUPO VARCHAR(2),
  SUBGRUPO VARCHAR(3),
  MARCA VARCHAR(3),
  PESO NUMERIC(15,4),
  ANCHO NUMERIC(15,4),
  ALTO NUMERIC(15,4),
  LARGO NUMERIC(15,4))
AS
DECLARE VARIABLE V_COPIAS INTEGER;
DECLARE VARIABLE V_N INTEGER;
BEGIN
  V_COPIAS = COALESCE(CANTIDAD, 1);
  IF (V_COPIAS < 1) THEN V_COPIAS = 1;
  IF (V_COPIAS > 1000) THEN V_COPIAS = 1000;
  PREF = '0000';
  NUMERO = NULL;
  FECHA = CURRENT_DATE;
  ITEM = 0;
  FOR SELECT a.ARTI_COD,
             a.ARTI_DES,
             (SELECT FIRST 1 b.COBA_COD FROM BARRAS_ARTICULO b
               WHERE b.ARTI_COD = a.ARTI_COD AND b.COBA_UNIDAD = a.ARTI_UNIDAD AND COALESCE(b.COBA_ACTIVO, 'S') = 'S'
               ORDER BY b.COBA_COD),
             a.ARTI_UNIDAD,
             a.ARTI_PRECIO,
             t.TAIV_PORC,
             a.GRUP_COD,
             a.SUBG_COD,
             a.MARC_COD,
             a.ARTI_PESO,
             a.ARTI_ANCHO,
             a.ARTI_ALTO,
             a.ARTI_LARGO
        FROM ARTICULO a
        LEFT JOIN TARIFA_IVA t ON t.TAIV_COD = a.TAIV_COD
       WHERE a.ARTI_COD BETWEEN :DESDE AND :HASTA
       ORDER BY a.ARTI_COD
        INTO :ARTICULO, :ARTIDES, :CODBAR, :UNIDAD, :PRUNIT, :IVAPORC, :GRUPO, :SUBGRUPO, :MARCA, :PESO, :ANCHO, :ALTO, :LARGO
  DO BEGIN
    V_N = 0;
    WHILE (V_N < V_COPIAS) DO BEGIN
      V_N = V_N + 1;
      ITEM = ITEM + 1;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
