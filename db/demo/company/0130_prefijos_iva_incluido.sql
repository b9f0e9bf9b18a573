-- A third series for each purchase document of branch 2, whose amounts are
-- entered with taxes included; it numbers automatically, so the branch's
-- clerk chooses between a typed series and an automatic one.
INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO, SUCU_ID)
SELECT TIDO_COD, 'FLII', '000001', 'S', 'S', 'S', 2
  FROM TIPO_DOCUMENTO WHERE TIDO_COD IN (21, 22, 23, 24, 25);
