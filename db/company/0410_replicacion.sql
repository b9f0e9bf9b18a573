-- Other companies of the group that receive article changes, and the changes
-- still owed to companies that could not be reached.

-- RPCP_NOMBRE keeps the suite's RPCP_ prefix among RPCO_ columns.
CREATE TABLE REPLICA_COMPANIA (
    RPCO_COD            VARCHAR(3) NOT NULL,
    RPCP_NOMBRE         VARCHAR(80),
    RPCO_SERVIDOR       VARCHAR(60),
    RPCO_ERRO           VARCHAR(1),
    CONSTRAINT PK_REPLICA_COMPANIA PRIMARY KEY (RPCO_COD)
);

-- Written with RPAE_ID 0 and without date and time: the trigger fills them.
-- ARTI_COD also carries group and brand codes (kinds G and M), so it has no
-- key to ARTICULO; RPAE_CIA is kept even if the company is later removed.
CREATE TABLE REPLICA_ARTICULO_ESTADO (
    RPAE_ID             INTEGER NOT NULL,
    RPAE_FECHA          DATE,
    RPAE_HORA           TIME,
    ARTI_COD            VARCHAR(15),
    RPAE_CIA            VARCHAR(3),
    RPAE_TIPO           VARCHAR(1),                -- A, U, B, C, R, P, G, M
    RPAE_SERVIDOR       VARCHAR(60),
    CONSTRAINT PK_REPLICA_ARTICULO_ESTADO PRIMARY KEY (RPAE_ID)
);

CREATE INDEX IX_RPAE_CIA ON REPLICA_ARTICULO_ESTADO (RPAE_CIA);

CREATE GENERATOR GEN_RPAE_ID;

SET TERM ^ ;
CREATE TRIGGER REPLICA_ARTICULO_ESTADO_BI FOR REPLICA_ARTICULO_ESTADO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.RPAE_ID IS NULL OR NEW.RPAE_ID = 0) THEN
        NEW.RPAE_ID = GEN_ID(GEN_RPAE_ID, 1);
    IF (NEW.RPAE_FECHA IS NULL) THEN
        NEW.RPAE_FECHA = CURRENT_DATE;
    IF (NEW.RPAE_HORA IS NULL) THEN
        NEW.RPAE_HORA = CURRENT_TIME;
END^
SET TERM ; ^
