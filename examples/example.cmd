set auto off
estcreate Example     
dbselect cocomo_II.97
estid EX01
estcomm Order entry and invoicing for a small wholesale business              
prec 2
flex 3
resl 4
team 3
pmat 3
wsname *
amcf *
wsstartpoint 2
rename Orders      
amcf 12
RQCOST  9500
PDCOST  9000
DDCOST  8500
CTCOST  8000
ITCOST  8500
MNCOST  7500
goto Orders      
subcomp Entry       
CPLX     high
RELY     high
dsi    12000
increment 1
goto Orders      
subcomp Invoicing   
comm Tax rules of three countries                                             
PCAP     high
dsi     8000
increment 1
goto Orders      
subcomp Reports     
TOOL      low
dsi     5000
increment 1
set auto on
