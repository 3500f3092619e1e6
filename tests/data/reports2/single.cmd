dbselect cocomo_85
mode semidetached
rqcost 3000
pdcost 3000
ddcost 3000
ctcost 3000
itcost 3000
subcomponent Core
dsi 12000
comp Stub
print cbreakage single.rep
print ebreakage
print incdetails
print incsummary
