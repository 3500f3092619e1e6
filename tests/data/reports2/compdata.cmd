dbselect cocomo_85
mode embedded
estcomment Five components,with four columns a page
rqcost 4000
pdcost 5000
ddcost 5000
ctcost 4500
itcost 6000
mncost 5500
pact 12
sced low
acap high
subcomponent Parent
id P1
pcap vhigh
aexp low (high)
subcomponent Leaf1
wsfp 0 0 10
wsfp 1 1 5
wsfp 4 2 3
wslanguage 3
cplx 1.17
comp Leaf2
ndsi 2000
adsi 6000
dm 20
cm 30
im 40
increment 3
goto .u
comp Empty
increment 2
print clef compdata.rep
print archive archive.rep
