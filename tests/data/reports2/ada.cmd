dbselect cocomo_85
modp high (low)
dbselect apm_88
mode embedded
estid ADA
rqcost 5000
pdcost 5000
ddcost 5000
ctcost 5000
itcost 5000
mncost 5000
pact 15
wsapm 0 4
wsapm 1 3
wsapm 2 2
wsapm 3 1
mnapm 0.12
modp high
subcomponent Tasks
dsi 20000
modp vhigh
comp Io
dsi 7000
increment 2
print clef ada.rep
print archive
